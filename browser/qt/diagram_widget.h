#pragma once
// The painted diagram view on the screen: a widget sized to the drawing at
// its zoom, inside a white scroll area. It keeps a picture that the view
// paints on, so that hovering redraws only the boxes it changes; clicks on
// nodes reach the window with the node's name.

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

namespace vessaro {

class TL1HelpDisplayer;
class TqsTreeDiagram;
class TqsTreeDiagramNode;
class TqsVisualTreeDiagram;

class TBrowserDiagramWidget final : public QWidget {
public:
    explicit TBrowserDiagramWidget(QWidget* parent = nullptr);
    ~TBrowserDiagramWidget() override;

    // Reset, the diagram (null: none) with the node selected, scrolled
    // home and painted. The diagram is not owned.
    void ShowDiagram(TqsTreeDiagram* diagram, TqsTreeDiagramNode* selected);
    void SetZoom(int percent);
    int Zoom() const;
    void SetHelpDisplayer(TL1HelpDisplayer* help);
    TqsTreeDiagram* Diagram() const;
    TqsTreeDiagramNode* Hovered() const;
    // Paints the view again onto its picture.
    void Repaint();
    const QImage& Picture() const { return picture_; }

    // A mouse button went down on a node: its name, and whether the button
    // was the right one.
    std::function<void(const std::string& name, bool rightButton)> onNodeClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Resize();

    std::unique_ptr<TqsVisualTreeDiagram> view_;
    QImage picture_;
};

}  // namespace vessaro
