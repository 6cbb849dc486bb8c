// The browser's About box.

#include "browser/qt/about_window.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "browser/about_box.h"
#include "framework/qt/about_box_parts.h"

namespace vessaro {

namespace {

// The maker's emblem with the browser's mark: a blue shield with a white
// "V" and a small tree of three boxes.
QPixmap BrowserEmblem() {
    QPixmap picture = MakerShieldPicture();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(22, 14), QPointF(36, 40), QPointF(50, 14)}));
    p.setPen(QPen(QColor(150, 200, 255), 1.5));
    p.drawLine(QPointF(36, 48), QPointF(28, 56));
    p.drawLine(QPointF(36, 48), QPointF(44, 56));
    p.setBrush(QColor(150, 200, 255));
    // Each box is 6 by 4 around its centre, so 28, 57 spans 25 to 31 and 55 to 59. Drawn after the
    // lines, the boxes cover their ends.
    for (const QPointF centre : {QPointF(36, 47), QPointF(28, 57), QPointF(44, 57)})
        p.drawRect(QRectF(centre.x() - 3, centre.y() - 2, 6, 4));
    return picture;
}

}  // namespace

TBrowserAboutWindow::TBrowserAboutWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QString::fromLatin1(kBrowserAboutCaption));
    auto* layout = new QVBoxLayout(this);
    // Made without a parent; addLayout below hands it to the dialog's layout, which then owns it.
    auto* top = new QHBoxLayout;
    auto* emblem = new QLabel(this);
    emblem->setPixmap(BrowserEmblem());
    emblem->setAlignment(Qt::AlignTop);
    top->addWidget(emblem);
    auto* texts = new QVBoxLayout;
    texts->addWidget(ShadowLabel(QString::fromLatin1(kBrowserAboutTitle), 18, this));
    texts->addWidget(ShadowLabel(QString::fromLatin1(kBrowserMakerName), 11, this));
    const QString address = QString::fromStdString(BrowserHomePageAddress());
    homePage_ = new QLabel(address, this);
    homePage_->setObjectName(QStringLiteral("lblHomePage"));
    homePage_->setToolTip(QString::fromLatin1(kBrowserHomePageHint));
    homePage_->setOpenExternalLinks(false);
    homePage_->setVisible(!address.isEmpty());
    texts->addWidget(homePage_);
    version_ = new QLabel(QString::fromStdString(BrowserProgramVersion()), this);
    version_->setObjectName(QStringLiteral("lblVersion"));
    texts->addWidget(version_);
    texts->addStretch();
    // The stretch of 1 gives spare width to the texts and leaves the emblem at its own size.
    top->addLayout(texts, 1);
    layout->addLayout(top);
    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QDialogButtonBox::Ok);
    // Accepting ends the modal loop started by exec and hides the dialog without deleting it.
    connect(ok_, &QPushButton::clicked, this, [this] { accept(); });
    layout->addWidget(buttons);
    // Taken once everything is laid out, because the hint depends on the contents. A hint of 300
    // by 180 becomes 340 by 180.
    setFixedSize(sizeHint().expandedTo(QSize(340, 150)));
}

TBrowserAboutWindow& BrowserAboutBox() {
    // Becomes null by itself if the dialog is destroyed, so a later call makes a new one instead
    // of returning a dangling reference.
    static QPointer<TBrowserAboutWindow> instance;
    if (!instance) {
        instance = new TBrowserAboutWindow;
        // Runs while the application object is being destroyed, since a widget must not outlive
        // it. The lambda needs no capture because instance is static, and deleting null does
        // nothing.
        qAddPostRoutine([] { delete instance.data(); });
    }
    return *instance;
}

// Blocks until the box is closed. The same object is shown again next time.
void ShowBrowserAbout() { BrowserAboutBox().exec(); }

}  // namespace vessaro
