// The About box and its one instance.

#include "mainwindow/qt/about_window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QDialogButtonBox>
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
#include "framework/qt/about_box_parts.h"

namespace vessaro {

namespace {

// Builds the About box and shows it modally. ShowAboutBox makes the form on first use, refreshes
// its logo, enables the hot key for as long as exec() runs and disables it afterwards. Instance()
// holds the form in a QPointer, which turns null by itself when the form is destroyed, so a later
// call makes a new form and AboutBoxInstance returns no dangling pointer. Logo() supplies the
// picture both in the constructor and at each showing.
QPointer<TAboutWindow>& Instance() {
    static QPointer<TAboutWindow> instance;
    return instance;
}

constexpr int kLogoSize = 72;

// The maker's emblem: a blue shield with a white "V" over three waves.
QPixmap MakerEmblem() {
    QPixmap picture = MakerShieldPicture();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(22, 16), QPointF(36, 46), QPointF(50, 16)}));
    p.setPen(QPen(QColor(150, 200, 255), 2));
    // Each wave starts 4 lower and is 3 shorter at both ends than the one above: the first runs
    // from x 20 to 52 at y 50, the last from 26 to 46 at y 58, following the narrowing shield.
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

// The program's icon (its windows' icon), else the maker's emblem.
QPixmap Logo() {
    const QIcon icon = QApplication::windowIcon();
    // Both steps can come out empty: there may be no icon at all, or an icon that yields no
    // pixmap. The null test below catches both.
    const QPixmap picture = icon.isNull() ? QPixmap() : icon.pixmap(kLogoSize, kLogoSize);
    return picture.isNull() ? MakerEmblem() : picture;
}

}  // namespace

TAboutWindow::TAboutWindow() {
    setWindowTitle(QString::fromLatin1(kAboutCaption));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    emblem_ = new QLabel(this);
    emblem_->setPixmap(Logo());
    emblem_->setAlignment(Qt::AlignTop);
    top->addWidget(emblem_);
    auto* texts = new QVBoxLayout;
    texts->addWidget(ShadowLabel(QString::fromLatin1(kAboutTitle), 18, this));
    texts->addWidget(ShadowLabel(QString::fromLatin1(kMakerName), 11, this));
    const QString address = QString::fromStdString(HomePageAddress());
    homePage_ = new QLabel(address, this);
    homePage_->setToolTip(QStringLiteral("Click to visit our home page!"));
    homePage_->setOpenExternalLinks(false);
    // With an empty address the label would still take up a row, so it is hidden.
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
    // Off until ShowAboutBox turns it on around exec().
    hotKey_->setEnabled(false);
    connect(hotKey_, &QShortcut::activated, this, [] {});
    // Must come after the widgets are added, since sizeHint() is taken from the filled layout. The
    // form is at least 340 by 150.
    setFixedSize(sizeHint().expandedTo(QSize(340, 150)));
}

void ShowAboutBox() {
    if (!Instance()) {
        Instance() = new TAboutWindow;
        // Kept to the end of the program: gone with the application object.
        qAddPostRoutine([] { delete Instance().data(); });
    }
    TAboutWindow* box = Instance();
    // The program's icon may have been set since the form was made.
    box->Emblem()->setPixmap(Logo());
    box->HotKey()->setEnabled(true);
    // Unbinds the hot key however exec() ends, by return or by exception. The QPointer is needed
    // because the form may be destroyed while exec() runs its own event loop.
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
