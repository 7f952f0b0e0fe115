#include "record_files.h"

#include <array>
#include <vector>

namespace launcher {
namespace {

// Windows-1252 0x80..0x9F; 0 where the code page leaves a byte undefined.
constexpr std::array<char16_t, 32> cp1252_high{{
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
}};

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string ansi_to_utf8(const std::string& ansi) {
    std::string out;
    for (unsigned char b : ansi) {
        char32_t c = b;
        if (b >= 0x80 && b < 0xA0) c = cp1252_high[b - 0x80] ? cp1252_high[b - 0x80] : b;
        append_utf8(out, c);
    }
    return out;
}

std::string utf8_to_ansi(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char b = static_cast<unsigned char>(utf8[i]);
        char32_t c;
        std::size_t n;
        if (b < 0x80) c = b, n = 1;
        else if ((b & 0xE0) == 0xC0) c = b & 0x1F, n = 2;
        else if ((b & 0xF0) == 0xE0) c = b & 0x0F, n = 3;
        else if ((b & 0xF8) == 0xF0) c = b & 0x07, n = 4;
        else c = U'?', n = 1;
        if (i + n > utf8.size()) n = utf8.size() - i, c = U'?';
        for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += n;
        char byte = '?';
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            byte = static_cast<char>(c);
        } else {
            for (std::size_t k = 0; k < cp1252_high.size(); ++k)
                if (cp1252_high[k] && cp1252_high[k] == c) byte = static_cast<char>(0x80 + k);
        }
        out += byte;
    }
    return out;
}

void FileSlot::close() {
    if (!handle_) return;
    const System::FileHandle h = *handle_;
    handle_.reset();  // the slot is empty even when the close itself fails
    system_.file_close(h);
}

void FileSlot::open(const std::string& name, int record_length) {
    close();
    handle_ = system_.file_open(name);
    record_length_ = record_length;
}

std::string FileSlot::read_string(int record) {
    const std::size_t length = static_cast<std::size_t>(record_length_);
    std::vector<char> bytes(length);
    const std::size_t got =
        system_.file_read(*handle_, static_cast<std::uint64_t>(record - 1) * length, bytes.data(), length);
    if (got < 2) return {};
    std::size_t count = static_cast<unsigned char>(bytes[0]) | static_cast<std::size_t>(static_cast<unsigned char>(bytes[1])) << 8;
    if (count > length - 2) count = length - 2;
    if (count > got - 2) count = got - 2;
    return ansi_to_utf8(std::string(bytes.data() + 2, count));
}

void FileSlot::write_string(int record, const std::string& text) {
    const std::size_t length = static_cast<std::size_t>(record_length_);
    std::string ansi = utf8_to_ansi(text);
    if (ansi.size() > length - 2) ansi.resize(length - 2);
    std::vector<char> bytes(length, 0);
    bytes[0] = static_cast<char>(ansi.size() & 0xFF);
    bytes[1] = static_cast<char>(ansi.size() >> 8);
    std::copy(ansi.begin(), ansi.end(), bytes.begin() + 2);
    system_.file_write(*handle_, static_cast<std::uint64_t>(record - 1) * length, bytes.data(), length);
}

std::string marker_read(FileSlot& slot) {
    slot.close();
    slot.open(marker_file_name, marker_record_length);
    std::string record1 = slot.read_string(1);
    slot.close();
    return record1;
}

void choice_write(FileSlot& slot, const std::string& display_name, const std::string& os_code) {
    slot.close();
    slot.open(choice_file_name, choice_record_length);
    slot.write_string(1, display_name);
    slot.write_string(2, os_code);
    slot.close();
    slot.open(marker_file_name, marker_record_length);
    slot.write_string(1, "1");
    slot.close();
}

}  // namespace launcher
