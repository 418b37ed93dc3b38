/*
 * Converts text between UTF-8 and the UTF-16 that Java strings hold, and turns pending exceptions
 * into text. Going in, newJavaString decodes UTF-8 into code points and writes them as UTF-16;
 * coming out, toUtf8 copies the units and joins surrogate pairs again. Malformed input in either
 * direction becomes U+FFFD instead of failing the conversion. takeException builds on toUtf8 and
 * leaves no exception pending, so callers can go on using JNI after it.
 */
#include "engine/jni/JniStrings.h"

#include "engine/jni/JniLocalRef.h"

namespace engine {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at `text[at]`; answers the code point and its length, or nothing when
// the bytes there do not start a valid, shortest-form sequence.
bool decodeUtf8(std::string_view text, std::size_t at, char32_t& codePoint, std::size_t& length) {
    // Indexed by sequence length: the smallest code point that needs that many bytes. The bytes C0
    // 80 decode to 0 with length 2, below 0x80, and so are refused as overlong.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        codePoint = lead;
        length = 1;
        return true;
    }
    if ((lead & 0xE0) == 0xC0) {
        codePoint = lead & 0x1F;
        length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
        codePoint = lead & 0x0F;
        length = 3;
    } else if ((lead & 0xF8) == 0xF0) {
        codePoint = lead & 0x07;
        length = 4;
    } else {
        return false;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (at + length > text.size()) {
        return false;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) {
            return false;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint >= kSmallest[length] && codePoint <= 0x10FFFF && !surrogate;
}

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for the whole result: one to three bytes give one unit, four bytes give two, and each
    // rejected byte gives one.
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        char32_t codePoint = 0;
        std::size_t length = 0;
        if (!decodeUtf8(text, at, codePoint, length)) {
            out.push_back(kReplacement);
            // Moves on by a single byte, so decoding picks up at the next valid start: E2 82
            // followed by 'A' gives two replacements and then 'A'.
            ++at;
            continue;
        }
        if (codePoint < 0x10000) {
            out.push_back(static_cast<char16_t>(codePoint));
        } else {
            // Splits the 20 bits above 0x10000 into a surrogate pair: U+1F600 leaves 0xF600, which
            // gives D83D and DE00.
            codePoint -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
        }
        at += length;
    }
    return out;
}

void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

std::string utf16ToUtf8(const jchar* units, jsize count) {
    std::string out;
    // Only a starting size, since a unit can take up to three bytes.
    out.reserve(static_cast<std::size_t>(count));
    for (jsize i = 0; i < count; ++i) {
        char32_t unit = units[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (high && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // Reverses the split, so D83D DE00 gives 0x1F600 again; the extra step of `i` keeps
            // the low half from being read as a lone surrogate.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (high || low) {
            unit = kReplacement;
        }
        appendUtf8(out, unit);
    }
    return out;
}

} // namespace

jstring newJavaString(JNIEnv& env, std::string_view utf8) {
    const std::u16string units = utf8ToUtf16(utf8);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    return env.NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::string toUtf8(JNIEnv& env, jstring string) {
    if (!string) {
        return {};
    }
    const jsize length = env.GetStringLength(string);
    const jchar* units = env.GetStringChars(string, nullptr);
    if (!units) {
        // GetStringChars leaves an exception pending when it fails; it is cleared here, so the
        // caller just sees an empty text.
        env.ExceptionClear();
        return {};
    }
    std::string text = utf16ToUtf8(units, length);
    env.ReleaseStringChars(string, units);
    return text;
}

std::string takeException(JNIEnv& env) {
    JniLocalRef<jthrowable> thrown(env, env.ExceptionOccurred());
    if (!thrown) {
        return {};
    }
    // Cleared before the lookups below, because JNI forbids most calls while an exception is
    // pending. `thrown` still holds the object.
    env.ExceptionClear();
    JniLocalRef<jclass> throwableClass(env, env.GetObjectClass(thrown.get()));
    const jmethodID toString = env.GetMethodID(throwableClass.get(), "toString", "()Ljava/lang/String;");
    if (!toString) {
        env.ExceptionClear();
        return "a Java exception";
    }
    JniLocalRef<jstring> text(env, static_cast<jstring>(env.CallObjectMethod(thrown.get(), toString)));
    // toString is Java code and may itself throw; that second exception is dropped for a fixed
    // text.
    if (env.ExceptionCheck()) {
        env.ExceptionClear();
        return "a Java exception";
    }
    return toUtf8(env, text.get());
}

} // namespace engine
