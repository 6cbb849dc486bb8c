/*
 * Builds a richly filled style library in memory, so that tests can share one fixture without a
 * stored file. Each call makes a new library and hands its ownership to the caller, who can change
 * it without touching that of another test. Items are created, filled in and then moved into the
 * style that holds them, and the finished styles are moved into the library. A local pointer is
 * empty after its move, so fields have to be set before it. Other tests look styles up by name and
 * count their items, so a change to names or counts here reaches them.
 */
#pragma once
// A style library with every item kind, both edge-style kinds (plain ends
// without text boxes, custom ends with text boxes) and every field set away
// from its default: what the round-trip tests write and read.

#include <memory>

#include "browser/diagramkit/styles/style_library.h"
#include "browser/diagramkit/values/colors.h"
#include "browser/diagramkit/values/scaling.h"

namespace vessaro::testing {

// Each pixel gets a value of its own, so a lost, swapped or shifted pixel shows up in a
// comparison. In a 3 by 2 bitmap the values run from 0 to 5 * 0x010203 = 0x050A0F.
inline TCanvasBitmap SmallBitmap(int width, int height) {
    TCanvasBitmap bitmap;
    bitmap.Width = width;
    bitmap.Height = height;
    for (int i = 0; i < width * height; ++i) bitmap.Pixels.push_back(static_cast<TCanvasColor>(i * 0x010203));
    return bitmap;
}

inline std::unique_ptr<TDCStyleLibrary> FullLibrary() {
    auto library = std::make_unique<TDCStyleLibrary>();
    library->LibraryName = "Kit sample";

    auto vertex = std::make_unique<TDCVertexStyle>();
    vertex->Name = "Class";
    vertex->ResizeMode = rmProportional;
    vertex->Width = 120;
    vertex->Height = 300;
    vertex->SnapMode = smNearestSide;
    // One item is made for each shape value, both ends included. The counter is a uint8_t, so the
    // loop ends only while dsPolygon is below 255.
    for (std::uint8_t shape = dsRectangle; shape <= dsPolygon; ++shape) {
        auto item = std::make_unique<TDCDrawItem>();
        item->Name = "Shape" + std::to_string(shape);
        item->Shape = shape;
        item->Pen = {0x0000FF, 2, 1};
        item->Brush = {DCSystemColor(kDCInfoBackground), 4};
        item->Bottom = {40, anStart, false};
        // Just the polygon gets points, so the other shapes keep the list they were made with.
        // Each point is a pair of scaled values with its own anchors.
        if (shape == dsPolygon) item->Points = {{{0, anStart, false}, {0, anStart, false}}, {{50, anStart, true}, {-3, anEnd, false}}, {{0, anEnd, false}, {0, anCenter, false}}};
        vertex->DrawItems.push_back(std::move(item));
    }
    auto data = std::make_unique<TDCDataItem>();
    data->Name = "Title";
    // At 300 characters the text is too long for a length held in one byte.
    data->Text = std::string(300, 'x');  // a long string
    data->Font = {"Courier New", 12, 0x00FF00, true, false, true, false};
    data->Brush = {0xC0C0C0, 1};
    data->AutoWidth = true;
    data->HAlign = haCenter;
    data->VAlign = vaBottom;
    data->LineMode = 1;
    data->Separator = ";";
    // The value is negative and does not fit in 16 bits, so a field that is cut short or loses its
    // sign changes it.
    data->Top = {-70000, anCenter, true};
    vertex->DataItems.push_back(std::move(data));
    auto list = std::make_unique<TDCListDataItem>();
    list->Name = "Members";
    list->Caption = "Fields";
    list->CaptionAlign = 2;
    list->ListIndex = 3;
    list->ImageGap = 18;
    list->Reference = "DI Shape0";
    list->Entries = {"FCount=0", "FName=1", "Owner=-1"};
    list->ShowMore = true;
    list->ImageWidth = 3;
    list->ImageHeight = 2;
    // The images have the 3 by 2 size given in ImageWidth and ImageHeight. The two have to stay in
    // step when either is changed.
    list->Images = {SmallBitmap(3, 2), SmallBitmap(3, 2)};
    list->Visible = false;
    vertex->ListItems.push_back(std::move(list));
    auto bitmap = std::make_unique<TDCBitmapItem>();
    bitmap->Name = "Icon";
    bitmap->Bitmap = SmallBitmap(4, 3);
    bitmap->KeepAspect = false;
    vertex->BitmapItems.push_back(std::move(bitmap));
    // The area, point and grid fields are filled together, whichever of them the kind selects.
    vertex->ConnectKind = ckPoints;
    vertex->AreaLeft = {5, anStart, false};
    vertex->ConnectPoints = {{{50, anStart, true}, {0, anStart, false}}};
    vertex->GridAtCentre = true;
    vertex->GridPointX = {7, anEnd, false};
    library->AddVertexStyle(std::move(vertex));
    // A second style is left untouched, so default values stand next to the filled ones.
    library->AddVertexStyle(std::make_unique<TDCVertexStyle>());

    auto plain = std::make_unique<TDCEdgeStyle>();
    plain->Name = "Inherits";
    library->AddEdgeStyle(std::move(plain));
    auto boxed = std::make_unique<TDCEdgeStyle>();
    boxed->Name = "Uses";
    boxed->Pen = {0x808080, 3, 2};
    boxed->StartKind = ekCustom;
    boxed->EndKind = ekDiamondAndCircle;
    boxed->EndSize = 9;
    boxed->EndPen = {0xFF, 1, 0};
    boxed->EndBrush = {0xFF00, 6};
    boxed->SpareFlag = true;
    boxed->AllowBends = false;
    // There is one box for each position from 0 to 2, and the one at position 1 is hidden. Tests
    // of the edge records expect exactly three boxes from this style.
    for (std::uint8_t position = 0; position < 3; ++position) {
        auto box = std::make_unique<TDCTextboxStyle>();
        box->Name = "Box" + std::to_string(position);
        box->Position = position;
        box->Text = "label";
        box->Distance = -12;
        box->Angle = 270;
        // 200 is above 127, so reading the byte as a signed value would turn it negative.
        box->UserByte = 200;
        box->UserText = "user";
        box->Alignment = 2;
        box->ConnectorMode = 1;
        box->Visible = position != 1;
        boxed->TextBoxStyles.push_back(std::move(box));
    }
    library->AddEdgeStyle(std::move(boxed));
    return library;
}

}  // namespace vessaro::testing
