// The recording canvas and the fixed text metrics.

#include "foundation/base/recording_canvas.h"

#include <limits>

namespace vessaro {

// The length is capped before it is multiplied, so the product never exceeds the largest int;
// longer texts all measure the same.
int TFixedTextMetrics::TextWidth(std::string_view text) const {
    constexpr std::size_t longest = std::numeric_limits<int>::max() / kCharacterWidth;
    return kCharacterWidth * static_cast<int>(text.size() < longest ? text.size() : longest);
}

std::vector<std::string> TRecordingCanvas::Texts() const {
    std::vector<std::string> texts;
    texts.reserve(calls_.size());
    for (const TCanvasCall& call : calls_) texts.push_back(call.Text);
    return texts;
}

std::string TRecordingCanvas::PointText(TPoint point) {
    return std::to_string(point.X) + "," + std::to_string(point.Y);
}

// The four numbers are the edges left, top, right and bottom, not a position with a width and
// height.
std::string TRecordingCanvas::RectText(const TRect& rect) {
    return std::to_string(rect.Left) + "," + std::to_string(rect.Top) + "," + std::to_string(rect.Right) + "," +
           std::to_string(rect.Bottom);
}

// Pen, brush, font and clip are copied into the call, so changing them later leaves earlier calls
// as they were. Without a clip the call's Clip stays empty; the surface is not put in its place.
void TRecordingCanvas::Record(std::string text) {
    calls_.push_back(TCanvasCall{std::move(text), pen_, brush_, font_, clip_});
}

void TRecordingCanvas::MoveTo(TPoint point) {
    Record("MoveTo " + PointText(point));
}

void TRecordingCanvas::LineTo(TPoint point) {
    Record("LineTo " + PointText(point));
}

void TRecordingCanvas::Rectangle(const TRect& rect) { Record("Rectangle " + RectText(rect)); }

void TRecordingCanvas::FillRect(const TRect& rect) { Record("FillRect " + RectText(rect)); }

void TRecordingCanvas::TextOut(TPoint point, std::string_view text) {
    Record("TextOut " + PointText(point) + " \"" + std::string(text) + "\"");
}

}  // namespace vessaro
