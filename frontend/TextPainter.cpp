/*
 * Turns UTF-8 text into glyph images in a ScreenBatch. Draw decodes the text into codes_, Wrap
 * cuts codes_ into the index ranges held in lines_, and Emit walks those ranges to place the
 * glyphs. The order matters, because each step reads what the one before left in the two shared
 * buffers. Glyph measures come in the units of the atlas face, and `scale` turns them into pixels.
 */
#include "frontend/TextPainter.h"

#include <algorithm>
#include <cmath>

namespace shoal::frontend {
namespace {

constexpr float SmallestSize = 6.0f;
constexpr float LargestSize = 160.0f;

// The result counts half steps for Aligned: 0 keeps to the start, 1 centres, 2 keeps to the far
// edge. The default takes the centre column.
int HorizontalAlign(engine::TextAnchor alignment) {
    switch (alignment) {
        case engine::TextAnchor::UpperLeft:
        case engine::TextAnchor::MiddleLeft:
        case engine::TextAnchor::LowerLeft:
            return 0;
        case engine::TextAnchor::UpperRight:
        case engine::TextAnchor::MiddleRight:
        case engine::TextAnchor::LowerRight:
            return 2;
        default:
            return 1;
    }
}

int VerticalAlign(engine::TextAnchor alignment) {
    switch (alignment) {
        case engine::TextAnchor::UpperLeft:
        case engine::TextAnchor::UpperCenter:
        case engine::TextAnchor::UpperRight:
            return 0;
        case engine::TextAnchor::LowerLeft:
        case engine::TextAnchor::LowerCenter:
        case engine::TextAnchor::LowerRight:
            return 2;
        default:
            return 1;
    }
}

float Aligned(float start, float space, float size, int align) {
    // With start 10, space 100 and size 40, align 0 gives 10, 1 gives 40 and 2 gives 70. A size
    // larger than the space makes the offset negative, so centred content sticks out equally on
    // both sides.
    return start + (space - size) * 0.5f * static_cast<float>(align);
}

// UTF-8 to code points; a broken sequence becomes U+FFFD rather than stopping the text.
void Decode(std::string_view text, std::u32string& codes) {
    codes.clear();
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The shifts leave just the marker bits of the lead byte: 110 is 6, 1110 is 14 and 11110
        // is 30. A stray continuation byte matches none of them and gives -1.
        const int extra = lead < 0x80       ? 0
                          : lead >> 5 == 6  ? 1
                          : lead >> 4 == 14 ? 2
                          : lead >> 3 == 30 ? 3
                                            : -1;
        // The last byte of the sequence, at i + extra, must lie inside the text, or the loop below
        // would read past its end. The added 1 keeps a plain ASCII byte at the very end from
        // failing this test. Just one byte is skipped on failure, so the next one is judged
        // afresh.
        if (extra < 0 ||
            i + static_cast<std::size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
            codes.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask drops the marker bits: 0x1F, 0x0F or 0x07 for one, two or three extra bytes.
        // For C3 A9 the lead leaves 3, and 3 * 64 + 0x29 is 233, U+00E9.
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            code = (code << 6) |
                   (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        }
        codes.push_back(code);
        i += static_cast<std::size_t>(extra) + 1;
    }
}

}  // namespace

// Sums the half-open range [begin, end) in face units, so callers scale the result. Kerning counts
// only between pairs inside the range, and an empty range is 0 wide.
float TextPainter::Advance(std::size_t begin, std::size_t end, const GlyphAtlas::Face& face) {
    float width = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
        if (const GlyphAtlas::Glyph* glyph = atlas_.Find(codes_[i], face)) {
            width += glyph->advance;
        }
        if (i + 1 < end) {
            width += atlas_.Kerning(codes_[i], codes_[i + 1], face);
        }
    }
    return width;
}

void TextPainter::Wrap(float wrapWidth, const GlyphAtlas::Face& face, float scale) {
    lines_.clear();
    std::size_t lineStart = 0;
    // The test is <= so that empty text, or text after a final newline, still gets a line: "a\n"
    // gives the ranges [0,1) and [2,2).
    while (lineStart <= codes_.size()) {
        std::size_t hardEnd = codes_.find(U'\n', lineStart);
        if (hardEnd == std::u32string::npos) {
            hardEnd = codes_.size();
        }
        std::size_t begin = lineStart;
        // Greedy: as many words as fit; a word longer than the line stands alone.
        while (true) {
            std::size_t end = hardEnd;
            if (wrapWidth > 0.0f) {
                // `fit` is the end of the last word accepted for this line. With "ab cd ef" and
                // room for five letters it goes to 2, then 5; reaching 8 is too wide, so the line
                // is [0,5) and the next begins at 6.
                std::size_t fit = begin;
                for (std::size_t space = begin; space <= hardEnd;) {
                    std::size_t next = codes_.find(U' ', space);
                    // The search runs through the whole text, so a space beyond the newline must
                    // be cut back to the end of this hard line.
                    if (next == std::u32string::npos || next > hardEnd) {
                        next = hardEnd;
                    }
                    // While `fit` is still at `begin` the word is taken whatever its width, which
                    // guarantees progress in a box too narrow for it.
                    if (fit != begin && Advance(begin, next, face) * scale > wrapWidth) {
                        break;
                    }
                    fit = next;
                    space = next + 1;
                }
                end = std::max(fit, begin);
            }
            lines_.push_back({begin, end, Advance(begin, end, face) * scale});
            if (end >= hardEnd) {
                break;
            }
            // Steps over the space at the break, so it neither starts the next line nor counts in
            // its width.
            begin = end + 1;
        }
        lineStart = hardEnd + 1;
    }
}

void TextPainter::Emit(ScreenBatch& batch, const GlyphAtlas::Face& face, float scale,
                       const Rgba& colour, const SDL_FRect& box, engine::TextAnchor alignment) {
    const float lineHeight = face.lineHeight * scale;
    // The block of lines is aligned vertically as a whole, while each line is aligned horizontally
    // by its own width.
    float top = Aligned(box.y, box.h, lineHeight * static_cast<float>(lines_.size()),
                        VerticalAlign(alignment));
    for (const Line& line : lines_) {
        float pen = Aligned(box.x, box.w, line.width, HorizontalAlign(alignment));
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const GlyphAtlas::Glyph* glyph = atlas_.Find(codes_[i], face);
            if (glyph == nullptr) {
                continue;
            }
            // A glyph without width, such as a space, adds no image but still moves the pen.
            if (glyph->width > 0.0f) {
                batch.AddImage({pen + glyph->left * scale, top + glyph->top * scale,
                                glyph->width * scale, glyph->height * scale},
                               glyph->uvMin, glyph->uvMax, colour);
            }
            pen += glyph->advance * scale;
            if (i + 1 < line.end) {
                pen += atlas_.Kerning(codes_[i], codes_[i + 1], face) * scale;
            }
        }
        top += lineHeight;
    }
}

void TextPainter::Draw(ScreenBatch& batch, std::string_view text, float pixelSize,
                       const Rgba& colour, const SDL_FRect& box, engine::TextAnchor alignment,
                       bool outline) {
    if (text.empty() || colour.a <= 0.0f) {
        return;
    }
    pixelSize = std::clamp(pixelSize, SmallestSize, LargestSize);
    Decode(text, codes_);
    const GlyphAtlas::Face face = atlas_.FaceFor(pixelSize, false);
    const float scale = pixelSize / static_cast<float>(face.size);
    // Narrow boxes (world texts, labels meant to overflow) draw on one line.
    const float wrap = box.w > pixelSize * 2.0f ? box.w : 0.0f;
    // Wrapped once, with the plain face, so that outline and letters share the same line breaks.
    // At size 30 a box 60 wide does not wrap, one 61 wide does.
    Wrap(wrap, face, scale);
    if (outline) {
        // The outline's opacity follows the text's, so fading letters do not leave a solid dark
        // shape behind.
        const Rgba dark = palette::TextOutline.WithAlpha(palette::TextOutline.a *
                                                         std::clamp(colour.a, 0.0f, 1.0f));
        Emit(batch, atlas_.FaceFor(pixelSize, true), scale, dark, box, alignment);
    }
    Emit(batch, face, scale, colour, box, alignment);
}

// Overwrites codes_ but leaves lines_ alone, so it must not be called between decoding a text and
// emitting it.
float TextPainter::Width(std::string_view text, float pixelSize) {
    Decode(text, codes_);
    const GlyphAtlas::Face face = atlas_.FaceFor(pixelSize, false);
    return Advance(0, codes_.size(), face) * pixelSize / static_cast<float>(face.size);
}

}  // namespace shoal::frontend
