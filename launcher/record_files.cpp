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

// Windows-1252 bytes to UTF-8 and back; characters outside the code page
// become '?'.
std::string ansi_to_utf8(const std::string& ansi) {
    std::string out;
    for (unsigned char b : ansi) {
        char32_t c = b;
        if (b >= 0x80 && b < 0xA0) c = cp1252_high[b - 0x80] ? cp1252_high[b - 0x80] : b;
        append_utf8(out, c);
    }
    return out;
}

// The byte of a character in the code page; '?' for one outside it.
char ansi_byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t k = 0; k < cp1252_high.size(); ++k)
        if (cp1252_high[k] && cp1252_high[k] == c) return static_cast<char>(0x80 + k);
    return '?';
}

// A sequence that is not UTF-8 becomes one '?', and the next character
// begins at the first byte that does not continue it.
std::string utf8_to_ansi(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i++]);
        int more;
        char32_t c;
        if (lead < 0x80) more = 0, c = lead;
        else if ((lead & 0xE0) == 0xC0) more = 1, c = lead & 0x1Fu;
        else if ((lead & 0xF0) == 0xE0) more = 2, c = lead & 0x0Fu;
        else if ((lead & 0xF8) == 0xF0) more = 3, c = lead & 0x07u;
        else more = -1, c = 0;  // a continuation byte or no UTF-8 byte at all
        for (; more > 0 && i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80; --more, ++i)
            c = c << 6 | (static_cast<unsigned char>(utf8[i]) & 0x3Fu);
        out += more == 0 ? ansi_byte(c) : '?';
    }
    return out;
}

}  // namespace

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
