/*
 * Turns the Surface's drawing calls into enhanced-metafile records. Each operation builds a
 * Record, and add() pads it, patches its size, appends it to one byte buffer and counts it. Pens,
 * fonts and brushes take object handles from a table of slots, and the size of that table becomes
 * the header's handle count. The current pen, font and clip are kept, so an unchanged pen is not
 * written again and each drawn box can be cut into the picture's bounds. finish() builds the
 * header only at the end, from those totals, and puts it before the records with an end-of-file
 * record after them.
 */
#include "platform/emf_writer.h"

#include "platform/dialog.h"
#include "platform/qpainter_surface.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstring>
#include <limits>

namespace vantrel::platform {

namespace {

namespace emr {
// Record type numbers of the format, each written as the first field of its record.
inline constexpr std::uint32_t header = 1;
inline constexpr std::uint32_t polyline = 4;
inline constexpr std::uint32_t eof = 14;
inline constexpr std::uint32_t setbkmode = 18;
inline constexpr std::uint32_t settextcolor = 24;
inline constexpr std::uint32_t selectobject = 37;
inline constexpr std::uint32_t createpen = 38;
inline constexpr std::uint32_t createbrushindirect = 39;
inline constexpr std::uint32_t deleteobject = 40;
inline constexpr std::uint32_t rectangle = 43;
inline constexpr std::uint32_t extselectcliprgn = 75;
inline constexpr std::uint32_t extcreatefontindirectw = 82;
inline constexpr std::uint32_t exttextoutw = 84;
inline constexpr std::uint32_t polyline16 = 87;
} // namespace emr

// A handle with this high bit set names a stock object instead of a slot of the handle table, and
// select() writes either kind.
inline constexpr std::uint32_t stock_object = 0x80000000u;
inline constexpr std::uint32_t white_brush = stock_object | 0;
inline constexpr std::uint32_t null_pen = stock_object | 8;
inline constexpr std::uint32_t transparent = 1;
inline constexpr std::uint32_t rgn_copy = 5;
inline constexpr std::uint32_t gm_compatible = 1;
// header_size is the bytes of the header's fixed fields, after which the description starts;
// text_header_size is the offset from an EXTTEXTOUTW record's start to its string.
inline constexpr std::uint32_t header_size = 108;   // with both header extensions
inline constexpr std::uint32_t text_header_size = 76;

// Red goes in the lowest byte, then green, then blue: red 255, green 128, blue 0 gives 0x0080FF.
std::uint32_t colour_ref(Colour c)
{
    return std::uint32_t{c.red} | (std::uint32_t{c.green} << 8) | (std::uint32_t{c.blue} << 16);
}

// Solid, like any value the switch does not name, comes out as style 0.
std::uint32_t pen_style(PenStyle style)
{
    switch (style) {
    case PenStyle::dash: return 1;
    case PenStyle::dot: return 2;
    case PenStyle::none: return 5;
    case PenStyle::solid: break;
    }
    return 0;
}

// Chooses between the 16-bit and 32-bit polyline records. A point fits only when both coordinates
// lie in -32768..32767, so x = 40000 needs the 32-bit form.
bool fits_16_bits(const Point& p)
{
    constexpr int low = std::numeric_limits<std::int16_t>::min();
    constexpr int high = std::numeric_limits<std::int16_t>::max();
    return p.x >= low && p.x <= high && p.y >= low && p.y <= high;
}

} // namespace

// One record being built: little-endian fields, padded to whole 32-bit words.
class EmfWriter::Record {
public:
    // The type goes first with a zero size after it. bytes() overwrites that size once the record
    // is complete, so any number of fields may be appended before then.
    explicit Record(std::uint32_t type)
    {
        u32(type);
        u32(0);
    }
    Record& u32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    Record& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
    // Low byte first, as in u32; a negative value keeps its two's-complement bits, so -1 gives FF
    // FF.
    Record& i16(std::int16_t v)
    {
        const auto u = static_cast<std::uint16_t>(v);
        bytes_.push_back(static_cast<std::uint8_t>(u));
        bytes_.push_back(static_cast<std::uint8_t>(u >> 8));
        return *this;
    }
    Record& u8(std::uint8_t v)
    {
        bytes_.push_back(v);
        return *this;
    }
    // Writes the float's bit pattern unchanged, as one little-endian 32-bit word.
    Record& f32(float v)
    {
        std::uint32_t u = 0;
        std::memcpy(&u, &v, sizeof u);
        return u32(u);
    }
    Record& rect(const Rect& r) { return i32(r.left).i32(r.top).i32(r.right).i32(r.bottom); }
    // UTF-16 units, cut or NUL-padded to a fixed count.
    Record& utf16(std::u16string_view text, std::size_t count)
    {
        // With count 4, "ab" gives a, b, 0, 0 and "abcdef" gives a, b, c, d. Each unit takes two
        // bytes, so an odd count leaves the record needing pad().
        for (std::size_t i = 0; i < count; ++i)
            i16(static_cast<std::int16_t>(i < text.size() ? text[i] : u'\0'));
        return *this;
    }
    Record& pad()
    {
        while (bytes_.size() % 4 != 0)
            bytes_.push_back(0);
        return *this;
    }
    std::size_t size() const { return bytes_.size(); }
    // The record with its size field filled in.
    const std::vector<std::uint8_t>& bytes()
    {
        // Padding comes first so that the size written at offset 4 counts the padding too: a
        // record of 22 bytes becomes 24, and 24 is written. A second call changes nothing more.
        pad();
        const auto n = static_cast<std::uint32_t>(bytes_.size());
        for (int i = 0; i < 4; ++i)
            bytes_[4 + i] = static_cast<std::uint8_t>(n >> (8 * i));
        return bytes_;
    }

private:
    std::vector<std::uint8_t> bytes_;
};

// Takes pixels and logical dpi from the primary screen, each clamped to at least 1, because
// text_out divides by the resolutions and the millimetre fallback divides by the dpi. Without any
// screen, a fixed device is returned.
EmfReferenceDevice screen_reference_device()
{
    EmfReferenceDevice device;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        device = EmfReferenceDevice{508, 285, 1920, 1080, 96};
        return device;
    }
    const QSize pixels = screen->geometry().size();
    const QSizeF mm = screen->physicalSize();
    device.horzres = std::max(1, pixels.width());
    device.vertres = std::max(1, pixels.height());
    device.dots_per_inch_y = std::max(1, static_cast<int>(screen->logicalDotsPerInchY()));
    // Where the screen does not say its size, the size its resolution implies.
    device.horzsize_mm = mm.width() > 0 ? static_cast<int>(mm.width())
                                        : device.horzres * 254 / (10 * device.dots_per_inch_y);
    // This works as the width does: 1080 pixels at 96 dpi give 1080 * 254 / 960 = 285 mm, with the
    // integer division dropping the fraction.
    device.vertsize_mm = mm.height() > 0 ? static_cast<int>(mm.height())
                                         : device.vertres * 254 / (10 * device.dots_per_inch_y);
    return device;
}

// The width is the horizontal advance of the whole text and the height is the line height of the
// font that surface_font makes from the spec.
TextExtent qt_text_measure(const FontSpec& font, std::string_view text)
{
    const QFontMetrics metrics(surface_font(font));
    return TextExtent{metrics.horizontalAdvance(to_qstring(text)), metrics.height()};
}

// The two state records are written first, so they come before every drawing record, and they are
// counted like any other record.
EmfWriter::EmfWriter(const EmfReferenceDevice& reference, const Rect& frame, std::string_view description,
                     TextMeasure measure)
    : reference_(reference), frame_(frame), measure_(std::move(measure))
{
    description_ = to_qstring(description).toStdU16String();
    description_.resize(description.size(), u' ');
    // Text never paints a box behind itself, and is black.
    Record bk(emr::setbkmode);
    bk.u32(transparent);
    add(bk);
    Record colour(emr::settextcolor);
    colour.u32(colour_ref(black));
    add(colour);
}

// Pads and sizes a copy, leaving the caller's record untouched, and counts it towards the header's
// record count. The header and end-of-file records join that count only in finish().
void EmfWriter::add(const Record& record)
{
    Record copy = record;
    const auto& bytes = copy.bytes();
    records_.insert(records_.end(), bytes.begin(), bytes.end());
    ++record_count_;
}

std::uint32_t EmfWriter::allocate_handle()
{
    // The lowest free slot, as the host's metafile device hands them out.
    for (std::size_t i = 1; i < handles_in_use_.size(); ++i)
        if (!handles_in_use_[i]) {
            handles_in_use_[i] = true;
            return static_cast<std::uint32_t>(i);
        }
    // When no slot is free the table grows by one, so its size is always one more than the highest
    // handle given. For example, with a pen at 1 and a font at 2, a coloured fill takes 3 and
    // frees it. The next pen then takes 3 and frees 1 for the next object.
    handles_in_use_.push_back(true);
    return static_cast<std::uint32_t>(handles_in_use_.size() - 1);
}

void EmfWriter::release_handle(std::uint32_t handle)
{
    // The delete record is written before the slot is freed, so a handle is reused only after the
    // file has deleted its previous object.
    Record del(emr::deleteobject);
    del.u32(handle);
    add(del);
    handles_in_use_[handle] = false;
}

void EmfWriter::select(std::uint32_t object)
{
    Record sel(emr::selectobject);
    sel.u32(object);
    add(sel);
}

// Grows the drawn bounds, which keep exclusive right and bottom edges, by a box first cut to the
// current clip. Box {10, 10, 20, 20} under clip {0, 0, 15, 15} adds {10, 10, 15, 15}; under clip
// {30, 30, 40, 40} it is empty and adds nothing.
void EmfWriter::include(Rect box)
{
    if (clip_) {
        box.left = std::max(box.left, clip_->left);
        box.top = std::max(box.top, clip_->top);
        box.right = std::min(box.right, clip_->right);
        box.bottom = std::min(box.bottom, clip_->bottom);
    }
    if (box.right <= box.left || box.bottom <= box.top)
        return;
    if (!bounds_) {
        bounds_ = box;
        return;
    }
    bounds_->left = std::min(bounds_->left, box.left);
    bounds_->top = std::min(bounds_->top, box.top);
    bounds_->right = std::max(bounds_->right, box.right);
    bounds_->bottom = std::max(bounds_->bottom, box.bottom);
}

void EmfWriter::set_pen(const Pen& pen)
{
    // A pen equal to the one already made writes nothing.
    if (pen_handle_ && pen == pen_)
        return;
    const std::uint32_t handle = allocate_handle();
    Record create(emr::createpen);
    create.u32(handle).u32(pen_style(pen.style)).i32(pen.width).i32(0).u32(colour_ref(pen.colour));
    add(create);
    // The new pen is created and selected before the old one is deleted, so the object deleted is
    // never the one selected.
    select(handle);
    if (pen_handle_)
        release_handle(*pen_handle_);
    pen_handle_ = handle;
    pen_ = pen;
}

// Unlike set_pen, every call makes and selects a new font object, even for the font already
// selected, and then deletes the previous one.
void EmfWriter::select_font(const FontSpec& font)
{
    const std::uint32_t handle = allocate_handle();
    Record create(emr::extcreatefontindirectw);
    create.u32(handle);
    // LOGFONTW: the height negative for the character height without internal leading.
    create.i32(-font.pixel_height).i32(0).i32(font.escapement).i32(font.escapement).i32(font.weight);
    create.u8(font.italic ? 1 : 0).u8(0).u8(0).u8(0);   // italic, underline, strike-out, ANSI
    create.u8(0).u8(0).u8(0).u8(0);                     // precisions, quality, pitch and family
    const std::u16string face = to_qstring(font.face).toStdU16String();
    // The face goes in as 32 UTF-16 units, cut or NUL-padded, so a 40-character face keeps only
    // its first 32.
    create.utf16(face, 32);
    // The rest of a LogFontPanose: full name, style, version, style size, match, reserved,
    // vendor, culture, panose and its padding.
    create.utf16(face, 64).utf16(u"", 32);
    for (int i = 0; i < 6; ++i)
        create.u32(0);
    for (int i = 0; i < 12; ++i)
        create.u8(0);
    add(create);
    select(handle);
    if (font_handle_)
        release_handle(*font_handle_);
    font_handle_ = handle;
    font_ = font;
}

void EmfWriter::polyline(std::span<const Point> points)
{
    // Fewer than two points write nothing.
    if (points.size() < 2)
        return;
    Rect box{points[0].x, points[0].y, points[0].x, points[0].y};
    bool small = true;
    for (const Point& p : points) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
        small = small && fits_16_bits(p);
    }
    // This is half a pen width, and a width of 0 or 1 gives 0. With width 5 it gives 2, so points
    // spanning x 10..20 count as drawn over 8..23, with the right edge exclusive.
    const int half = std::max(1, pen_.width) / 2;
    const Rect drawn{box.left - half, box.top - half, box.right + half + 1, box.bottom + half + 1};
    Record record(small ? emr::polyline16 : emr::polyline);
    // The record's box holds just the points, inclusive, without the pen's width.
    record.rect({box.left, box.top, box.right, box.bottom}).u32(static_cast<std::uint32_t>(points.size()));
    for (const Point& p : points) {
        if (small)
            record.i16(static_cast<std::int16_t>(p.x)).i16(static_cast<std::int16_t>(p.y));
        else
            record.i32(p.x).i32(p.y);
    }
    add(record);
    include(drawn);
}

// Drawn with whatever pen and brush are selected; its box goes into the bounds as given, not
// widened for the pen.
void EmfWriter::rectangle(const Rect& rect)
{
    Record record(emr::rectangle);
    record.rect(rect);
    add(record);
    include(rect);
}

void EmfWriter::fill_rect(const Rect& rect, Colour colour)
{
    // The host fills with a brush and no outline; a rectangle drawn without a pen covers one
    // unit less to the right and below, so it is asked one unit larger.
    std::optional<std::uint32_t> brush;
    // White makes no brush. The fill uses the brush already selected, which after any coloured
    // fill is the white stock brush again.
    if (colour != white) {
        brush = allocate_handle();
        Record create(emr::createbrushindirect);
        create.u32(*brush).u32(0).u32(colour_ref(colour)).u32(0);
        add(create);
        select(*brush);
    }
    select(null_pen);
    Record record(emr::rectangle);
    record.rect({rect.left, rect.top, rect.right + 1, rect.bottom + 1});
    add(record);
    // The outline is switched off only for this record. Afterwards the current pen comes back, or
    // a stock object if no pen has been made yet.
    select(pen_handle_ ? *pen_handle_ : stock_object | 7);
    if (brush) {
        select(white_brush);
        release_handle(*brush);
    }
    // The bounds take the rectangle as asked, not the one drawn one unit larger.
    include(rect);
}

// Replaces any earlier clip instead of intersecting with it, and include() then cuts every later
// box to this rectangle.
void EmfWriter::set_clip(const Rect& rect)
{
    Record record(emr::extselectcliprgn);
    // 48 is the region data's size: its 32-byte header plus one 16-byte rectangle.
    record.u32(32 + 16).u32(rgn_copy);
    // RegionData: its header (size, rectangles, count, bytes of rectangles, bounds), one rectangle.
    record.u32(32).u32(1).u32(1).u32(16).rect(rect).rect(rect);
    add(record);
    clip_ = rect;
}

// Measures in the font the last select_font gave, or in a default FontSpec before any call.
TextExtent EmfWriter::text_extent(std::string_view text) { return measure_(font_, text); }

void EmfWriter::text_out(int x, int y, std::string_view text)
{
    const QString string = to_qstring(text);
    const std::u16string units = string.toStdU16String();
    const TextExtent extent = measure_(font_, text);
    // At escapement 900 the text runs upward from (x, y), so its box lies above y and right of x.
    // At (10, 100), an extent of 50 by 12 gives {10, 50, 22, 100}. Any other angle is boxed as
    // level text.
    const Rect box = font_.escapement == 900 ? Rect{x, y - extent.width, x + extent.height, y}
                                             : Rect{x, y, x + extent.width, y + extent.height};

    Record record(emr::exttextoutw);
    // The record's bounds are inclusive, hence one less at the right and bottom.
    record.rect({box.left, box.top, box.right - 1, box.bottom - 1}).u32(gm_compatible);
    // The scales are in 0.01 mm per reference pixel: 508 mm over 1920 pixels gives about 26.46.
    record.f32(100.0f * static_cast<float>(reference_.horzsize_mm) / static_cast<float>(reference_.horzres));
    record.f32(100.0f * static_cast<float>(reference_.vertsize_mm) / static_cast<float>(reference_.vertres));
    const auto chars = static_cast<std::uint32_t>(units.size());
    // The string's bytes, rounded up to whole words: 3 characters take 6 bytes, or 8 with padding,
    // so the advances start on a word boundary.
    const std::uint32_t string_bytes = (2 * chars + 3) / 4 * 4;
    // Reference point, character count, the string's offset, no options and an empty rectangle,
    // then the offset of the advances, which follow the padded string.
    record.i32(x).i32(y).u32(chars).u32(text_header_size).u32(0).rect({0, 0, -1, -1});
    record.u32(text_header_size + string_bytes);
    record.utf16(units, units.size()).pad();
    // The advance of each character: the growth of the measured width, one character at a time.
    int previous = 0;
    // If "a" measures 7 and "ab" measures 15, then "ab" gets advances 7 and 8. One measure is
    // taken per prefix, so a long text costs as many measures as it has characters.
    for (qsizetype i = 1; i <= string.size(); ++i) {
        const int width = measure_(font_, to_bytes(string.left(i))).width;
        record.i32(width - previous);
        previous = width;
    }
    add(record);
    include(box);
}

// Builds the header and end-of-file record locally, so the writer is unchanged and later drawing
// can still be added before another call.
std::vector<std::uint8_t> EmfWriter::finish() const
{
    Record eof(emr::eof);
    eof.u32(0).u32(16).u32(20);   // no palette; its offset; this record's size
    Record end = eof;
    const std::vector<std::uint8_t> eof_bytes = end.bytes();

    // A description of 5 characters takes 10 bytes, rounded up to 12, and follows the 108 header
    // bytes.
    const std::uint32_t description_bytes = static_cast<std::uint32_t>((2 * description_.size() + 3) / 4 * 4);
    const std::uint32_t header_bytes = header_size + description_bytes;
    const auto total = static_cast<std::uint32_t>(header_bytes + records_.size() + eof_bytes.size());

    Record header(emr::header);
    // The exclusive bounds become inclusive; with nothing drawn, the header gets {0, 0, -1, -1}.
    header.rect(bounds_ ? Rect{bounds_->left, bounds_->top, bounds_->right - 1, bounds_->bottom - 1}
                        : Rect{0, 0, -1, -1});
    header.rect(frame_);
    // The record count adds the header and the end-of-file record to those added so far.
    header.u32(0x464D4520u).u32(0x00010000u).u32(total).u32(record_count_ + 2);
    // The handle count is the table's size, slot 0 included.
    header.i16(static_cast<std::int16_t>(handles_in_use_.size())).i16(0);
    // The description starts right after the fixed fields; an empty one gets offset 0.
    header.u32(static_cast<std::uint32_t>(description_.size())).u32(description_.empty() ? 0 : header_size);
    header.u32(0);
    header.i32(reference_.horzres).i32(reference_.vertres).i32(reference_.horzsize_mm).i32(reference_.vertsize_mm);
    header.u32(0).u32(0).u32(0);   // no pixel format, no OpenGL
    // The reference size again, in micrometres.
    header.i32(reference_.horzsize_mm * 1000).i32(reference_.vertsize_mm * 1000);
    header.utf16(description_, description_.size()).pad();

    // bytes() pads and sizes the header, so its size field includes the description and matches
    // header_bytes.
    std::vector<std::uint8_t> file = header.bytes();
    file.insert(file.end(), records_.begin(), records_.end());
    file.insert(file.end(), eof_bytes.begin(), eof_bytes.end());
    return file;
}

} // namespace vantrel::platform
