/*
 * Appends analytics events to a file as lines of JSON, opening and closing the file for each event
 * so that no descriptor is held between calls. Text passes through validUtf8 before it reaches the
 * JSON writer, and the finished line goes out in append mode. Before writing, the end of the file
 * is inspected, so that an unfinished earlier line does not swallow the new one.
 */
#include "AnalyticsLog.h"

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace velmora::desktop {

namespace {

// The length of the valid UTF-8 sequence at the start of `text`, or 0.
std::size_t validSequenceLength(std::string_view text) {
    // The caller must pass non-empty text, since the first byte is read unchecked. Its high bits
    // give the length; a stray continuation byte such as 0x80 matches no pattern and yields 0.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    unsigned minimum = 0;
    unsigned code = 0;
    if (lead < 0x80) {
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, code = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits. For E2 82 AC the code goes from 0x2 to 0x82 to
        // 0x20AC, which is above the three-byte minimum of 0x800, so the result is 3.
        code = (code << 6) | (next & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // The minimum rejects overlong forms: C0 AF decodes to 0x2F, which needs just one byte.
    return code < minimum || code > 0x10FFFF || surrogate ? 0 : length;
}

std::string validUtf8(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = validSequenceLength(text);
        if (length == 0) {
            clean += "\xEF\xBF\xBD"; // U+FFFD
            // Dropping a single byte lets decoding resume at the next one, so C3 followed by 'A'
            // becomes U+FFFD and 'A' rather than losing the letter.
            text.remove_prefix(1);
            continue;
        }
        clean.append(text.substr(0, length));
        text.remove_prefix(length);
    }
    return clean;
}

template <typename Writer>
void writeString(Writer& writer, std::string_view text) {
    const std::string clean = validUtf8(text);
    writer.String(clean.data(), static_cast<rapidjson::SizeType>(clean.size()));
}

bool endsWithoutNewline(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_size == 0) {
        return false;
    }
    char last = '\n';
    // pread needs the descriptor to be readable. A failed read returns false, as an empty file
    // does, and then no extra newline is added.
    return ::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n';
}

} // namespace

AnalyticsLog::AnalyticsLog(std::filesystem::path directory, WallClock clock)
    : file_(std::move(directory) / kFileName), clock_(clock ? std::move(clock) : WallClock(systemNow)) {}

std::string AnalyticsLog::formatLine(std::string_view time, std::string_view event,
                                     std::string_view parameter, std::string_view value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("time");
    writeString(writer, time);
    writer.Key("event");
    writeString(writer, event);
    writer.Key("params");
    writer.StartObject();
    const std::string key = validUtf8(parameter);
    writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
    writeString(writer, value);
    writer.EndObject();
    writer.EndObject();
    return {buffer.GetString(), buffer.GetSize()};
}

bool AnalyticsLog::logEvent(std::string_view event, std::string_view parameter, std::string_view value) {
    std::error_code error;
    // The error is not examined here, because a directory that could not be made shows up as a
    // failed open.
    std::filesystem::create_directories(file_.parent_path(), error);
    const int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        engine::logWarning("cannot write analytics to " + file_.string());
        return false;
    }
    std::string line = formatLine(utcTimestamp(clock_()), event, parameter, value) + "\n";
    if (endsWithoutNewline(fd)) {
        // The missing newline joins the same string, so that it travels in the same write as the
        // event.
        line.insert(line.begin(), '\n');
    }
    // One write, so a line is never interleaved with another writer's.
    const bool written = engine::writeAll(fd, line);
    // The file is closed even after a failed write, and a failing close also makes the event count
    // as not written.
    const bool closed = ::close(fd) == 0;
    return written && closed;
}

} // namespace velmora::desktop
