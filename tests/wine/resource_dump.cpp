// Writes every resource of a Windows program file (32- or 64-bit) into a
// folder, one file per resource named TYPE-NAME-LANGUAGE (numbers in decimal,
// names as they are), with the resource's bytes as the loader hands them
// out; prints the file names, one a line. The tests compare the resources
// of the two builds of the launcher and check them against the committed
// manifest and icon.
// usage: resource_dump PROGRAM.exe OUT_DIR
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Section {
    std::uint32_t rva, file_offset, file_size;
};

class Image {
public:
    explicit Image(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw std::runtime_error("cannot read " + path);
        bytes_.assign(std::istreambuf_iterator<char>(in), {});
        const std::uint32_t pe = u32(0x3C);
        if (u16(0) != 0x5A4D || u32(pe) != 0x00004550) throw std::runtime_error(path + " is not a PE file");
        const std::uint16_t sections = u16(pe + 6);
        const std::uint16_t optional_size = u16(pe + 20);
        const std::uint32_t optional = pe + 24;
        const std::uint16_t magic = u16(optional);
        // The data directories follow the fixed part of the optional header,
        // which is 16 bytes longer in a 64-bit program file.
        const std::uint32_t directories = optional + (magic == 0x20B ? 112 : 96);
        if (magic != 0x10B && magic != 0x20B) throw std::runtime_error(path + ": unknown optional header");
        resource_rva_ = u32(directories + 2 * 8);
        for (std::uint32_t i = 0, at = optional + optional_size; i < sections; ++i, at += 40)
            sections_.push_back({u32(at + 12), u32(at + 20), u32(at + 16)});
    }

    std::uint16_t u16(std::uint64_t at) const {
        need(at, 2);
        return static_cast<std::uint16_t>(bytes_[at] | bytes_[at + 1] << 8);
    }
    std::uint32_t u32(std::uint64_t at) const {
        return static_cast<std::uint32_t>(u16(at)) | static_cast<std::uint32_t>(u16(at + 2)) << 16;
    }
    // The file offset of an address in the loaded image.
    std::uint64_t offset_of(std::uint32_t rva) const {
        for (const Section& s : sections_)
            if (rva >= s.rva && rva - s.rva < s.file_size)
                return std::uint64_t{s.file_offset} + (rva - s.rva);
        throw std::runtime_error("address " + std::to_string(rva) + " lies in no section");
    }
    std::string slice(std::uint64_t at, std::uint32_t size) const {
        need(at, size);
        return std::string(bytes_.begin() + static_cast<std::ptrdiff_t>(at),
                           bytes_.begin() + static_cast<std::ptrdiff_t>(at + size));
    }
    std::uint32_t resource_rva() const { return resource_rva_; }

private:
    void need(std::uint64_t at, std::uint64_t size) const {
        if (at + size > bytes_.size()) throw std::runtime_error("truncated program file");
    }
    std::vector<unsigned char> bytes_;
    std::vector<Section> sections_;
    std::uint32_t resource_rva_ = 0;
};

// A directory entry's identifier: its number, or its name (UTF-16, written
// out in ASCII, which is all a resource name of ours holds).
std::string entry_id(const Image& image, std::uint64_t root, std::uint32_t id) {
    if (!(id & 0x80000000u)) return std::to_string(id);
    const std::uint64_t at = root + (id & 0x7FFFFFFFu);
    std::string name;
    for (std::uint16_t i = 0, n = image.u16(at); i < n; ++i) {
        const std::uint16_t c = image.u16(at + 2 + 2u * i);
        name += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return name;
}

void walk(const Image& image, std::uint64_t root, std::uint64_t dir, int level, const std::string& path,
          const std::filesystem::path& out) {
    if (level > 2) throw std::runtime_error("resource tree deeper than type, name, language");
    const std::uint32_t entries = image.u16(dir + 12) + image.u16(dir + 14);
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::uint64_t entry = dir + 16 + 8u * i;
        const std::string id = entry_id(image, root, image.u32(entry));
        const std::string here = path.empty() ? id : path + "-" + id;
        const std::uint32_t target = image.u32(entry + 4);
        if (target & 0x80000000u) {
            walk(image, root, root + (target & 0x7FFFFFFFu), level + 1, here, out);
        } else {
            if (level != 2) throw std::runtime_error("resource data above the language level");
            const std::uint64_t data = root + target;
            const std::string bytes = image.slice(image.offset_of(image.u32(data)), image.u32(data + 4));
            std::ofstream(out / here, std::ios::binary) << bytes;
            std::cout << here << '\n';
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: resource_dump PROGRAM.exe OUT_DIR\n";
        return 2;
    }
    try {
        const Image image(argv[1]);
        if (!image.resource_rva()) throw std::runtime_error(std::string(argv[1]) + " has no resources");
        const std::filesystem::path out = argv[2];
        std::filesystem::create_directories(out);
        const std::uint64_t root = image.offset_of(image.resource_rva());
        walk(image, root, root, 0, "", out);
    } catch (const std::exception& e) {
        std::cerr << "resource_dump: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
