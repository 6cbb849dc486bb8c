// The program's icon: taken from icons/<name>.png beside the program, the
// platform's kept when the picture is missing or broken.

#include "foundation/qt/program_icon.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <filesystem>

#include "foundation/tests/scratch_directory.h"
#include "gtest/gtest.h"

namespace vessaro {
namespace {

using testing_support::ScratchDirectory;

// Writes a good and a broken picture into a scratch directory and asks for three program names in
// turn. The missing and the broken one come first, while the window icon is still null, so a null
// icon afterwards shows that they changed nothing. The icon belongs to the whole application and
// is saved and put back around the test.
TEST(ProgramIcon, TheProgramsPictureBecomesTheWindowIcon) {
    const QIcon saved = QGuiApplication::windowIcon();
    ScratchDirectory scratch;
    QImage picture(64, 64, QImage::Format_ARGB32);
    picture.fill(QColor(32, 84, 160));
    std::filesystem::create_directories(scratch.File("icons"));
    ASSERT_TRUE(picture.save(QString::fromStdString(scratch.File("icons/tool.png")), "PNG"));
    scratch.Write("icons/broken.png", "not a picture");
    QGuiApplication::setWindowIcon(QIcon());
    const std::string directory = scratch.File("");
    EXPECT_FALSE(SetProgramIcon(directory, "gone"));
    EXPECT_FALSE(SetProgramIcon(directory, "broken"));
    EXPECT_TRUE(QGuiApplication::windowIcon().isNull());
    EXPECT_TRUE(SetProgramIcon(directory, "tool"));
    EXPECT_FALSE(QGuiApplication::windowIcon().isNull());
    // The picture is one flat colour, so scaling from 64 to 16 pixels leaves the middle pixel
    // exact.
    EXPECT_EQ(QGuiApplication::windowIcon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(32, 84, 160));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("tool"));
    QGuiApplication::setWindowIcon(saved);
}

}  // namespace
}  // namespace vessaro
