/*
 * Encodes mono float samples to an Ogg Vorbis file held in memory, then writes it out. Samples
 * become Vorbis blocks, blocks become packets, and packets are gathered into Ogg pages whose bytes
 * are appended to one buffer. The headers must be written before the samples, and the samples only
 * once, because writing them also ends the stream.
 */
#include "OggEncoder.h"

#include "OutputFiles.h"

#include <algorithm>
#include <stdexcept>
#include <vector>
#include <vorbis/vorbisenc.h>

namespace assetgen {
namespace {

// Owns the encoder state for one stream.
class VorbisStream {
public:
    VorbisStream(int serial, float quality) {
        vorbis_info_init(&info_);
        // The destructor does not run when a constructor throws, so info_ has to be cleared here
        // by hand.
        if (vorbis_encode_init_vbr(&info_, 1, kSampleRate, quality) != 0) {
            vorbis_info_clear(&info_);
            throw std::runtime_error("vorbis encoder set-up failed");
        }
        vorbis_comment_init(&comment_);
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, serial);
    }
    ~VorbisStream() {
        // Tears down in reverse order of set-up, since the later states refer to the earlier ones.
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    // The C structs own heap memory and dsp_ points to info_, so a member-wise copy would free
    // twice.
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    void writeHeaders() {
        ogg_packet header, commentHeader, codeHeader;
        vorbis_analysis_headerout(&dsp_, &comment_, &header, &commentHeader, &codeHeader);
        ogg_stream_packetin(&stream_, &header);
        ogg_stream_packetin(&stream_, &commentHeader);
        ogg_stream_packetin(&stream_, &codeHeader);
        ogg_page page;
        // Flushing forces out a part-filled page, so that audio begins on a page of its own, as
        // Vorbis in Ogg requires.
        while (ogg_stream_flush(&stream_, &page) != 0)
            append(page);
    }

    void writeSamples(const std::vector<float>& samples) {
        const std::size_t chunk = 1024;
        // Feeds the encoder in pieces: 2500 samples go in as 1024, 1024 and 452.
        for (std::size_t at = 0; at < samples.size(); at += chunk) {
            const std::size_t n = std::min(chunk, samples.size() - at);
            float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i)
                buffer[0][i] = samples[at + i];
            vorbis_analysis_wrote(&dsp_, static_cast<int>(n));
            drain();
        }
        // A count of zero marks the end of the stream; the drain then fetches the last blocks, and
        // the flush writes the page still being filled.
        vorbis_analysis_wrote(&dsp_, 0);
        drain();
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0)
            append(page);
    }

    const std::vector<unsigned char>& bytes() const { return bytes_; }

private:
    void drain() {
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet)) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                // Yields only pages that are full enough; the rest waits for later packets or the
                // final flush.
                while (ogg_stream_pageout(&stream_, &page) != 0)
                    append(page);
            }
        }
    }

    void append(const ogg_page& page) {
        bytes_.insert(bytes_.end(), page.header, page.header + page.header_len);
        bytes_.insert(bytes_.end(), page.body, page.body + page.body_len);
    }

    vorbis_info info_;
    vorbis_comment comment_;
    vorbis_dsp_state dsp_;
    vorbis_block block_;
    ogg_stream_state stream_;
    std::vector<unsigned char> bytes_;
};

} // namespace

void writeOggVorbis(const std::filesystem::path& path, const Sound& sound, int serial, float quality) {
    VorbisStream stream(serial, quality);
    stream.writeHeaders();
    stream.writeSamples(sound.samples());
    writeBinaryFile(path, stream.bytes());
}

} // namespace assetgen
