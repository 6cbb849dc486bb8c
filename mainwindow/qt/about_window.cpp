// The About box and its one instance.

#include "mainwindow/qt/about_window.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "mainwindow/about_box.h"

namespace vessaro {

namespace {

QPointer<TAboutWindow>& Instance() {
    static QPointer<TAboutWindow> instance;
    return instance;
}

// The maker's emblem: a blue shield with a white "V" over three waves.
QPixmap MakerEmblem() {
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
    p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(22, 16), QPointF(36, 46), QPointF(50, 16)}));
    p.setPen(QPen(QColor(150, 200, 255), 2));
    for (int i = 0; i < 3; ++i) {
        QPainterPath wave;
        const qreal y = 50 + i * 4;
        wave.moveTo(20 + i * 3, y);
        wave.cubicTo(26 + i * 3, y - 3, 30, y + 3, 36, y);
        wave.cubicTo(42, y - 3, 46 - i * 3, y + 3, 52 - i * 3, y);
        p.drawPath(wave);
    }
    return picture;
}

// A label that stands out from the form with a soft shadow.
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

TAboutWindow::TAboutWindow() {
    setWindowTitle(QString::fromLatin1(kAboutCaption));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    emblem_ = new QLabel(this);
    emblem_->setPixmap(MakerEmblem());
    emblem_->setAlignment(Qt::AlignTop);
    top->addWidget(emblem_);
    auto* texts = new QVBoxLayout;
    texts->addWidget(ShadowLabel(QString::fromLatin1(kAboutTitle), 18, this));
    texts->addWidget(ShadowLabel(QString::fromLatin1(kMakerName), 11, this));
    const QString address = QString::fromStdString(HomePageAddress());
    homePage_ = new QLabel(address, this);
    homePage_->setToolTip(QStringLiteral("Click to visit our home page!"));
    homePage_->setOpenExternalLinks(false);
    homePage_->setVisible(!address.isEmpty());
    texts->addWidget(homePage_);
    version_ = new QLabel(QStringLiteral("Version ") + QString::fromStdString(ProgramVersion()), this);
    version_->setObjectName(QStringLiteral("lblVersion"));
    texts->addWidget(version_);
    auto* beta = new QLabel(QStringLiteral("b"), this);
    beta->hide();
    texts->addWidget(beta);
    texts->addStretch();
    top->addLayout(texts, 1);
    layout->addLayout(top);
    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QDialogButtonBox::Ok);
    connect(ok_, &QPushButton::clicked, this, [this] { accept(); });
    layout->addWidget(buttons);
    hotKey_ = new QShortcut(QKeySequence(QString::fromLatin1(kAboutHotKey)), this);
    hotKey_->setContext(Qt::WindowShortcut);
    hotKey_->setEnabled(false);
    connect(hotKey_, &QShortcut::activated, this, [] {});
    setFixedSize(sizeHint().expandedTo(QSize(340, 150)));
}

void ShowAboutBox() {
    if (!Instance()) {
        Instance() = new TAboutWindow;
        // Kept to the end of the program: gone with the application object.
        qAddPostRoutine([] { delete Instance().data(); });
    }
    TAboutWindow* box = Instance();
    box->HotKey()->setEnabled(true);
    struct Disable {
        QPointer<TAboutWindow> box;
        ~Disable() {
            if (box) box->HotKey()->setEnabled(false);
        }
    } disable{box};
    box->exec();
}

TAboutWindow* AboutBoxInstance() { return Instance(); }

}  // namespace vessaro
