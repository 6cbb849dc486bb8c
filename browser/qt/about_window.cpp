// The browser's About box.

#include "browser/qt/about_window.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "browser/about_box.h"

namespace vessaro {

namespace {

// The maker's emblem with the browser's mark: a blue shield with a white
// "V" and a small tree of three boxes.
QPixmap BrowserEmblem() {
    QPixmap picture(72, 72);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shield;
    shield.moveTo(8, 6);
    shield.lineTo(64, 6);
    shield.lineTo(64, 36);
    shield.cubicTo(64, 54, 48, 64, 36, 68);
    shield.cubicTo(24, 64, 8, 54, 8, 36);
    shield.closeSubpath();
    QLinearGradient fill(0, 0, 0, 72);
    fill.setColorAt(0, QColor(40, 96, 176));
    fill.setColorAt(1, QColor(16, 48, 112));
    p.setBrush(fill);
    p.setPen(QPen(QColor(12, 32, 80), 2));
    p.drawPath(shield);
    p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(22, 14), QPointF(36, 40), QPointF(50, 14)}));
    p.setPen(QPen(QColor(150, 200, 255), 1.5));
    p.drawLine(QPointF(36, 48), QPointF(28, 56));
    p.drawLine(QPointF(36, 48), QPointF(44, 56));
    p.setBrush(QColor(150, 200, 255));
    for (const QPointF centre : {QPointF(36, 47), QPointF(28, 57), QPointF(44, 57)})
        p.drawRect(QRectF(centre.x() - 3, centre.y() - 2, 6, 4));
    return picture;
}

QLabel* ShadowLabel(const QString& text, int pointSize, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(true);
    label->setFont(font);
    auto* shadow = new QGraphicsDropShadowEffect(label);
    shadow->setOffset(2, 2);
    shadow->setBlurRadius(3);
    shadow->setColor(QColor(0, 0, 0, 110));
    label->setGraphicsEffect(shadow);
    return label;
}

}  // namespace

TBrowserAboutWindow::TBrowserAboutWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QString::fromLatin1(kBrowserAboutCaption));
    auto* layout = new QVBoxLayout(this);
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
    top->addLayout(texts, 1);
    layout->addLayout(top);
    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QDialogButtonBox::Ok);
    connect(ok_, &QPushButton::clicked, this, [this] { accept(); });
    layout->addWidget(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(340, 150)));
}

TBrowserAboutWindow& BrowserAboutBox() {
    static QPointer<TBrowserAboutWindow> instance;
    if (!instance) {
        instance = new TBrowserAboutWindow;
        qAddPostRoutine([] { delete instance.data(); });
    }
    return *instance;
}

void ShowBrowserAbout() { BrowserAboutBox().exec(); }

}  // namespace vessaro
