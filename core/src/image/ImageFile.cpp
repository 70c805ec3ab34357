// Saving: format choice, pixel preparation, atomic file creation, and the BMP and Netpbm writers.
#include "image/ImageFile.h"
#include "image/ImageState.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "korvantis/Exception.h"

namespace Korvantis::detail {

// ---- AtomicFile ----------------------------------------------------------------------------

namespace {
// Needed because mkstemp creates its file readable and writable by the owner alone. With a umask
// of 022 the result is 0644.
mode_t CreationMode() {
    // The mode a plain fopen would give: 0666 less the process umask (read once).
    static const mode_t mode = [] {
        // The umask can only be read by setting it, so it is changed and put straight back. The
        // static initialiser runs this once, even with several threads saving.
        const mode_t mask = ::umask(022);
        ::umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}

// At most n leading bytes of a name, not ending inside a UTF-8 sequence.
std::string Prefix(const std::string& name, std::size_t n) {
    // Besides being a shortcut, this keeps name[n] in the loop below inside the string. A byte of
    // the form 10xxxxxx continues a character, so the cut moves back to that character's first
    // byte: cutting a two-byte character at 1 gives 0.
    if (name.size() <= n) return name;
    while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
    return name.substr(0, n);
}
}  // namespace

// Opens a temporary file beside the target; Commit later renames it over the target. Being in the
// same directory keeps both on one file system, which rename needs. Until then the old file stays
// untouched.
AtomicFile::AtomicFile(const char* target) : target_(target), file_(target) {
    // Only a regular file is replaced: a device node, a FIFO or a socket in the target's place
    // stays as it is, and so does a directory. A symbolic link is followed to the regular file
    // it names, which is replaced while the link stays; a link that names nothing is refused.
    struct stat st;
    // A failing lstat is not an error here, as a new file has no target yet. Where the directory
    // is missing or closed to the process, mkstemp below reports it.
    if (::lstat(target_.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            // With a null second argument realpath allocates the result with malloc, hence the
            // deleter that calls free.
            const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(target_.c_str(), nullptr),
                                                                       &std::free);
            if (!resolved) Fail(std::string("it is a symbolic link that names no file (") + std::strerror(errno) + ")");
            // From here file_ is the path that gets replaced, while target_ keeps the caller's
            // spelling for error messages.
            file_ = resolved.get();
            if (::stat(file_.c_str(), &st) != 0) Fail(std::strerror(errno));
        }
        if (!S_ISREG(st.st_mode)) Fail(S_ISDIR(st.st_mode) ? "it is a directory" : "it is not a regular file");
    }
    const std::size_t slash = file_.find_last_of('/');
    const std::string dir = slash == std::string::npos ? std::string() : file_.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? file_ : file_.substr(slash + 1);
    if (base.empty()) Fail("the file name is empty");
    // "." + name + ".XXXXXX", the name shortened where that would be longer than a name may be.
    constexpr std::size_t kAdded = 8;
    // For "out/a.png" this gives "out/.a.png.XXXXXX". The 8 added bytes are the leading dot and
    // the 7 of the suffix; where NAME_MAX is 255, up to 247 bytes of the name remain.
    temp_ = dir + "." + Prefix(base, NAME_MAX - kAdded) + ".XXXXXX";
    // mkstemp writes the chosen name into its argument, so it gets a writable, null-terminated
    // copy.
    std::vector<char> name(temp_.begin(), temp_.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) Fail(std::strerror(errno));
    temp_ = name.data();
    ::fchmod(fd, CreationMode());
    stream_ = ::fdopen(fd, "wb");
    // The destructor does not run for an object whose constructor throws, so descriptor and
    // temporary file are cleaned up by hand. errno is saved first because close and unlink may
    // change it.
    if (!stream_) {
        const int e = errno;
        ::close(fd);
        ::unlink(temp_.c_str());
        Fail(std::strerror(e));
    }
}

// Without a successful Commit the temporary file is removed, so an encoder that throws midway
// leaves neither a partial file nor a changed target.
AtomicFile::~AtomicFile() {
    if (stream_) std::fclose(stream_);
    if (!committed_) ::unlink(temp_.c_str());
}

void AtomicFile::Fail(const std::string& why) const {
    KORV_THROW(KORV_ERR_IO, "Unable to write the image file " + target_ + ": " + why);
}

void AtomicFile::CloseStream() {
    if (stream_ && std::fclose(stream_) != 0) {
        // fclose ends the stream even when it reports an error. The pointer must be cleared before
        // Fail throws, or the destructor would close it a second time.
        stream_ = nullptr;
        Fail(std::strerror(errno));
    }
    stream_ = nullptr;
}

// Hands the open file to a caller that works with a descriptor. dup makes a second descriptor,
// which outlives the fclose and belongs to the caller. Write must not be used afterwards, as there
// is no stream; Commit then goes straight to the rename.
int AtomicFile::ReleaseDescriptor() {
    std::fflush(stream_);
    const int fd = ::dup(::fileno(stream_));
    std::fclose(stream_);
    stream_ = nullptr;
    if (fd < 0) Fail(std::strerror(errno));
    return fd;
}

void AtomicFile::Write(const void* data, std::size_t size) {
    if (size && std::fwrite(data, 1, size, stream_) != size) Fail(std::strerror(errno));
}

void AtomicFile::Commit() {
    if (stream_) {
        // Buffered bytes may reach the disk only now, so a full disk can show up here rather than
        // in Write. It has to be found before the rename, which replaces a good file.
        if (std::fflush(stream_) != 0 || std::ferror(stream_)) Fail(std::strerror(errno));
        CloseStream();
    }
    if (std::rename(temp_.c_str(), file_.c_str()) != 0) Fail(std::strerror(errno));
    // Set only after the rename has succeeded; until then the destructor still deletes the
    // temporary file.
    committed_ = true;
}

// ---- Pixels for an encoder -----------------------------------------------------------------

namespace {

struct Natural {
    int channels;  // 1 or 3/4
    int depth;
};

// The shape the image is best saved in: grey for mono, colour for everything else; 16 bits
// when the samples have more than 8.
Natural NaturalShape(const PixelFormatInfo& info, const char* formatName) {
    // A Bayer mosaic has one sample a pixel but is saved in colour, since it gets demosaiced. A
    // 12-bit mosaic gives 3 channels of 16 bits, an 8-bit mono image 1 channel of 8.
    if (IsSampleFormat(info)) {
        const int depth = info.bitsPerSample > 8 ? 16 : 8;
        return {info.layout == PixelLayout::Bayer ? 3 : 1, depth};
    }
    if (IsColorSource(info) || IsRepackedColorSource(info)) return {3, info.bitsPerSample > 8 ? 16 : 8};
    if (IsYuvSource(info)) return {3, 8};
    KORV_THROW(KORV_ERR_NOT_IMPLEMENTED,
               std::string("Unable to save ") + info.name + " images as " + formatName);
}

}  // namespace

// Returns either a view of the image's own bytes or a converted copy held in storage. In the first
// case the result is valid only as long as the source buffer; in the second, data points into the
// result's own storage.
EncoderPixels PrepareForEncoder(const ImageView& v, const EncoderAccepts& a, const char* formatName) {
    const PixelFormatInfo& info = *v.info;
    EncoderPixels p;
    p.width = v.width;
    p.height = v.height;

    // The image's own bytes, when the encoder takes them as they are.
    const bool aligned16 = reinterpret_cast<uintptr_t>(v.data) % 2 == 0 && v.stride % 2 == 0;
    auto direct = [&](int channels, int depth, bool bgr) {
        p.data = v.data;
        p.stride = v.stride;
        p.channels = channels;
        p.depth = depth;
        p.bgr = bgr;
        return true;
    };
    // direct fills the result and returns true, so it stands last in each condition and runs only
    // if the encoder accepts that layout. Otherwise done stays false and the image is converted.
    bool done = false;
    switch (v.format) {
    case PixelFormat_Mono8: done = a.grey && direct(1, 8, false); break;
    case PixelFormat_Mono16: done = a.grey && a.sixteen && aligned16 && direct(1, 16, false); break;
    case PixelFormat_RGB8:
    case PixelFormat_RGB8Packed: done = a.color && a.rgb && direct(3, 8, false); break;
    case PixelFormat_BGR8: done = a.color && a.bgr && direct(3, 8, true); break;
    case PixelFormat_RGBa8: done = a.color && a.rgb && a.fourth && direct(4, 8, false); break;
    case PixelFormat_BGRa8: done = a.color && a.bgr && a.fourth && direct(4, 8, true); break;
    case PixelFormat_RGB16: done = a.color && a.rgb && a.sixteen && aligned16 && direct(3, 16, false); break;
    case PixelFormat_BGR16: done = a.color && a.bgr && a.sixteen && aligned16 && direct(3, 16, true); break;
    default: break;
    }
    if (done) return p;

    // Otherwise convert into the closest shape the encoder takes.
    Natural n = NaturalShape(info, formatName);
    // Mono8 saved as PPM becomes three channels here, and RGB8 saved as PGM becomes one.
    if (n.channels == 1 && !a.grey) n.channels = 3;
    if (n.channels != 1 && !a.color) n.channels = 1;
    // Dropping to 8 bits loses data, so it happens only where the encoder's settings permit
    // narrowing. TIFF with JPEG compression does not, and a 16-bit image is refused there.
    if (n.depth == 16 && !a.sixteen) {
        if (!a.narrowing)
            KORV_THROW(KORV_ERR_INVALID_PARAMETER, std::string("Unable to save ") + info.name + " images as " +
                                                       formatName + ": it takes images of 8 bits a sample only");
        n.depth = 8;
    }
    PixelFormatEnums target;
    if (n.channels == 1) target = n.depth == 16 ? PixelFormat_Mono16 : PixelFormat_Mono8;
    else if (a.rgb) target = n.depth == 16 ? PixelFormat_RGB16 : PixelFormat_RGB8;
    else target = n.depth == 16 ? PixelFormat_BGR16 : PixelFormat_BGR8;

    const std::size_t size = ComputeImageSize(target, v.width, v.height, 0);
    p.storage.resize(size);
    // A Bayer source is demosaiced with the process-wide default algorithm, as the save calls take
    // none of their own.
    ConvertPixels(v, target, Image::GetDefaultColorProcessing(), p.storage.data());
    p.data = p.storage.data();
    p.stride = ComputeStride(target, v.width, 0);
    p.channels = n.channels == 1 ? 1 : 3;
    p.depth = n.depth;
    // RGB is preferred when the encoder takes both orders, so the copy is BGR only when RGB is not
    // accepted.
    p.bgr = !a.rgb && n.channels != 1;
    return p;
}

// ---- BMP -----------------------------------------------------------------------------------

namespace {
// Appends the low 16 bits, least significant byte first: 1078, or 0x0436, becomes 36 04. Le32
// builds on it by sending the low half first.
void Le16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void Le32(std::vector<uint8_t>& b, uint32_t v) {
    Le16(b, v & 0xFFFF);
    Le16(b, v >> 16);
}
}  // namespace

// Writes header, optional palette and padded rows. It reads one byte a sample, so the pixels must
// be 8 bits deep; SaveImage ensures this by not accepting sixteen bits for BMP.
void WriteBmp(const EncoderPixels& p, AtomicFile& file, const BMPOption& option) {
    const bool indexed = p.grey() && FlagByte(option.indexedColor_8bit);
    const std::size_t bytesPerPixel = indexed ? 1 : 3;
    // BMP rows are padded to a multiple of 4 bytes: 5 pixels at 3 bytes make 15, stored as 16.
    const std::size_t line = (p.width * bytesPerPixel + 3) / 4 * 4;
    const std::size_t palette = indexed ? 256 * 4 : 0;
    const uint64_t imageBytes = uint64_t(line) * p.height;
    // Width and height are signed 32-bit fields and the file size an unsigned one. The sum is done
    // in 64 bits so that it cannot wrap before the comparison. The 54 bytes are the file header of
    // 14 and the info header of 40.
    if (p.width > 0x7FFFFFFF || p.height > 0x7FFFFFFF || imageBytes + 54 + palette > 0xFFFFFFFFull)
        file.Fail("the image is too large for a BMP file");

    std::vector<uint8_t> h;
    h.push_back('B');
    h.push_back('M');
    Le32(h, uint32_t(54 + palette + imageBytes));
    Le32(h, 0);
    Le32(h, uint32_t(54 + palette));
    Le32(h, 40);                      // BITMAPINFOHEADER
    Le32(h, uint32_t(p.width));
    Le32(h, uint32_t(p.height));      // positive: rows bottom-up
    Le16(h, 1);
    Le16(h, uint32_t(indexed ? 8 : 24));
    Le32(h, 0);                       // BI_RGB
    Le32(h, uint32_t(imageBytes));
    Le32(h, 2835);                    // 72 dpi
    Le32(h, 2835);
    Le32(h, indexed ? 256 : 0);
    Le32(h, 0);
    // A grey ramp in which entry i has the colour i, i, i, so that a sample can serve as its own
    // index. The loop does not run when there is no palette.
    for (std::size_t i = 0; i < palette / 4; ++i) {
        h.push_back(uint8_t(i));
        h.push_back(uint8_t(i));
        h.push_back(uint8_t(i));
        h.push_back(0);
    }
    file.Write(h.data(), h.size());

    // Zeroed once for the whole image: the rows write only their pixel bytes, so the padding at
    // the end stays zero.
    std::vector<uint8_t> out(line, 0);
    for (std::size_t r = 0; r < p.height; ++r) {
        // The positive height in the header means the bottom row comes first, so row 0 of the file
        // is row height - 1 of the image.
        const uint8_t* s = p.row(p.height - 1 - r);
        if (indexed) {
            std::memcpy(out.data(), s, p.width);
        } else if (p.grey()) {
            for (std::size_t x = 0; x < p.width; ++x) out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = s[x];
        } else {
            const int step = p.channels;
            // The file wants blue, green, red. Green is at index 1 in both source orders, and a
            // fourth channel is stepped over without being written.
            const int ri = p.bgr ? 2 : 0, bi = p.bgr ? 0 : 2;
            for (std::size_t x = 0; x < p.width; ++x, s += step) {
                out[3 * x] = s[bi];
                out[3 * x + 1] = s[1];
                out[3 * x + 2] = s[ri];
            }
        }
        file.Write(out.data(), line);
    }
}

// ---- PGM / PPM -----------------------------------------------------------------------------

void WriteNetpbm(const EncoderPixels& p, AtomicFile& file, bool binary) {
    const bool grey = p.grey();
    // P5 and P6 are the binary grey and colour forms, P2 and P3 the text ones.
    const char magic = grey ? (binary ? '5' : '2') : (binary ? '6' : '3');
    const unsigned maxValue = p.depth == 16 ? 65535 : 255;
    const std::string header = std::string("P") + magic + "\n" + std::to_string(p.width) + " " +
                               std::to_string(p.height) + "\n" + std::to_string(maxValue) + "\n";
    file.Write(header.data(), header.size());
    const std::size_t samples = p.width * (grey ? 1 : 3);
    const int bytes = p.depth / 8;
    std::vector<uint8_t> bin(binary ? samples * bytes : 0);
    std::string text;
    for (std::size_t y = 0; y < p.height; ++y) {
        const uint8_t* s = p.row(y);
        auto sample = [&](std::size_t i) -> unsigned {
            if (bytes == 1) return s[i];
            uint16_t v;
            // memcpy reads the two bytes in the machine's own order without needing an aligned
            // address.
            std::memcpy(&v, s + 2 * i, 2);
            return v;
        };
        auto at = [&](std::size_t k) -> unsigned {  // k-th sample of the line in R, G, B order
            if (grey) return sample(k);
            const std::size_t x = k / 3, c = k % 3;
            // Swaps red and blue for BGR sources. With three channels, k = 5 is pixel 1, colour 2,
            // so channel 0 is read: sample 3. Multiplying by p.channels skips a fourth channel.
            const std::size_t ch = (p.bgr && c != 1) ? 2 - c : c;
            return sample(x * std::size_t(p.channels) + ch);
        };
        if (binary) {
            for (std::size_t k = 0; k < samples; ++k) {
                const unsigned v = at(k);
                if (bytes == 1) bin[k] = uint8_t(v);
                else {
                    bin[2 * k] = uint8_t(v >> 8);  // big-endian
                    bin[2 * k + 1] = uint8_t(v);
                }
            }
            file.Write(bin.data(), bin.size());
        } else {
            text.clear();
            std::size_t lineLength = 0;
            for (std::size_t k = 0; k < samples; ++k) {
                const std::string value = std::to_string(at(k));
                // Keeps text lines within the 70 characters plain Netpbm allows. Three-digit
                // values fill 67 characters after 17 of them; another would make 71, so it starts
                // a new line.
                if (lineLength && lineLength + 1 + value.size() > 70) {
                    text += '\n';
                    lineLength = 0;
                } else if (lineLength) {
                    text += ' ';
                    ++lineLength;
                }
                text += value;
                lineLength += value.size();
            }
            text += '\n';
            file.Write(text.data(), text.size());
        }
    }
}

// ---- Dispatch ------------------------------------------------------------------------------

namespace {

ImageFileFormat FormatFromExtension(const std::string& path) {
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of('/');
    // A dot before the last slash belongs to a directory, so "out.d/image" has no extension. A
    // name ending in a dot passes this test and is refused below as an unknown extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        KORV_THROW(KORV_ERR_INVALID_PARAMETER, "Unable to save " + path + ": the file name has no extension");
    std::string ext = path.substr(dot + 1);
    // The cast matters because tolower is undefined for negative values, which a plain char may
    // hold for non-ASCII bytes.
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (ext == "pgm") return PGM;
    if (ext == "ppm") return PPM;
    if (ext == "bmp") return BMP;
    if (ext == "jpg" || ext == "jpeg") return JPEG;
    if (ext == "jp2" || ext == "j2k" || ext == "j2c") return JPEG2000;
    if (ext == "tif" || ext == "tiff") return TIFF;
    if (ext == "png") return PNG;
    if (ext == "raw") return RAW;
    KORV_THROW(KORV_ERR_INVALID_PARAMETER, "Unable to save " + path + ": unknown file extension ." + ext);
}

// Tells a bare JPEG 2000 codestream from the JP2 container by the file name. A dot in a directory
// name does no harm, as the text after it contains a slash and matches neither extension.
bool IsCodestreamName(const std::string& path) {
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos) return false;
    std::string ext = path.substr(dot + 1);
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == "j2k" || ext == "j2c";
}

}  // namespace

// Chooses the format, prepares the pixels, then writes through an AtomicFile. Preparation comes
// before the file is created, so an unsupported format or depth is refused without touching the
// disk. An encoder that throws leaves the old target in place, because Commit is not reached.
void SaveImage(const ImageView& v, const char* fileName, SaveRequest r) {
    const std::string path = fileName;
    if (path.empty() || path.back() == '/')
        KORV_THROW(KORV_ERR_INVALID_PARAMETER,
                   "Unable to save " + path + ": the path names no file" + (path.empty() ? "" : " (it ends in /)"));
    // A format given by the caller wins over the extension, so "a.png" saved as BMP holds BMP
    // data.
    ImageFileFormat format = r.format == FROM_FILE_EXT ? FormatFromExtension(path) : r.format;
    if (v.width == 0 || v.height == 0)
        KORV_THROW(KORV_ERR_INVALID_PARAMETER, "Unable to save " + path + ": the image is empty (" +
                                                   std::to_string(v.width) + " x " + std::to_string(v.height) +
                                                   " pixels)");

    // Used when the request carries no option of the matching kind.
    static const PNGOption kPng;
    static const JPEGOption kJpeg;
    static const PPMOption kPpm;
    static const PGMOption kPgm;
    static const TIFFOption kTiff;
    static const JPG2Option kJpg2;
    static const BMPOption kBmp;

    switch (format) {
    case RAW: {
        AtomicFile file(fileName);
        // The buffer's bytes as they are, line padding included and without a header: size and
        // format cannot be recovered from the file.
        file.Write(v.data, ComputeImageSize(v.format, v.width, v.height, v.paddingX));
        file.Commit();
        return;
    }
    case PNG: {
        EncoderAccepts a;
        a.bgr = a.fourth = true;
        const EncoderPixels p = PrepareForEncoder(v, a, "PNG");
        AtomicFile file(fileName);
        WritePng(p, file, r.png ? *r.png : kPng);
        file.Commit();
        return;
    }
    case JPEG: {
        EncoderAccepts a;
        a.bgr = a.fourth = true;
        a.sixteen = false;
        const EncoderPixels p = PrepareForEncoder(v, a, "JPEG");
        AtomicFile file(fileName);
        WriteJpeg(p, file, r.jpeg ? *r.jpeg : kJpeg);
        file.Commit();
        return;
    }
    case TIFF: {
        // The option is settled before the pixels are prepared, because the compression decides
        // which depths the encoder accepts.
        const TIFFOption& o = r.tiff ? *r.tiff : kTiff;
        EncoderAccepts a;
        const bool jpeg = o.compression == TIFF_JPG;
        a.sixteen = a.narrowing = !jpeg;
        const EncoderPixels p = PrepareForEncoder(v, a, jpeg ? "TIFF with JPEG compression" : "TIFF");
        AtomicFile file(fileName);
        WriteTiff(p, file, o);
        file.Commit();
        return;
    }
    case JPEG2000: {
        EncoderAccepts a;
        a.bgr = a.fourth = true;
        const EncoderPixels p = PrepareForEncoder(v, a, "JPEG 2000");
        AtomicFile file(fileName);
        // The name is examined even when the caller set the format, so the extension still selects
        // between codestream and container.
        WriteJpeg2000(p, file, r.jpg2 ? *r.jpg2 : kJpg2, IsCodestreamName(path));
        file.Commit();
        return;
    }
    case BMP: {
        const BMPOption& o = r.bmp ? *r.bmp : kBmp;
        EncoderAccepts a;
        a.bgr = a.fourth = true;
        a.sixteen = false;
        const EncoderPixels p = PrepareForEncoder(v, a, "BMP");
        AtomicFile file(fileName);
        WriteBmp(p, file, o);
        file.Commit();
        return;
    }
    case PGM:
    case PPM: {
        // Both formats share one writer and differ in what they accept: PGM takes grey only and
        // PPM colour only, so PrepareForEncoder converts an image of the other kind.
        const bool grey = format == PGM;
        EncoderAccepts a;
        a.grey = grey;
        a.color = !grey;
        a.bgr = a.fourth = true;
        const EncoderPixels p = PrepareForEncoder(v, a, grey ? "PGM" : "PPM");
        const bool binary = grey ? FlagByte((r.pgm ? *r.pgm : kPgm).binaryFile)
                                 : FlagByte((r.ppm ? *r.ppm : kPpm).binaryFile);
        AtomicFile file(fileName);
        WriteNetpbm(p, file, binary);
        file.Commit();
        return;
    }
    default:
        KORV_THROW(KORV_ERR_INVALID_PARAMETER,
                   "Unable to save " + path + ": unknown file format value " + std::to_string(int(format)));
    }
}

}  // namespace Korvantis::detail
