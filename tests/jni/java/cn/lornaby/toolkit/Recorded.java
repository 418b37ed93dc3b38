package cn.lornaby.toolkit;

final class Recorded {
    private Recorded() {}

    // The string in quotes, with every char outside printable ASCII written as \\uXXXX, so that the
    // test sees exactly which UTF-16 units arrived.
    static String quote(String text) {
        if (text == null) {
            return "null";
        }
        StringBuilder out = new StringBuilder("\"");
        for (int i = 0; i < text.length(); ++i) {
            char c = text.charAt(i);
            if (c >= 0x20 && c < 0x7f && c != '\\' && c != '"') {
                out.append(c);
            } else {
                out.append(String.format("\\u%04x", (int) c));
            }
        }
        return out.append('"').toString();
    }
}
