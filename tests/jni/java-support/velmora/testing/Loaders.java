package velmora.testing;

import java.io.File;
import java.net.MalformedURLException;
import java.net.URL;
import java.net.URLClassLoader;

public final class Loaders {
    private Loaders() {}

    // A loader that sees only the classes in `directory` (and the platform's), not the class path.
    public static ClassLoader isolated(String directory) throws MalformedURLException {
        return new URLClassLoader(new URL[] {new File(directory).toURI().toURL()}, null);
    }
}
