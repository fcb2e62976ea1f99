// A status text in a part too narrow for it: the sentence's start and the file's name show, the
// folder gives way in its middle, and the whole text is the part's tooltip. Measured in the
// status bar's font at the pixel sizes of 120 and 144 dpi (13 and 16 pixels), the small screens'.

#include "common/qt/elided_status_text.h"
#include "common/qt/status_part.h"
#include "platform/host_metrics.h"

#include <QFontMetrics>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

#include <ostream>
#include <string>

namespace vantrel {
namespace {

const QString ellipsis(QChar(0x2026));
const QString folder = QStringLiteral("/home/user/") + QString(52, QLatin1Char('a'));
const QString generated = QStringLiteral("Spectra generated in ") + folder + QStringLiteral("/example.dat");

struct ElisionCase {
    const char* name;
    QString text;
    QString room_for;   // the part is as wide as this text takes
    QString starts;     // what is shown starts with this, then the ellipsis, then ends with:
    QString ends;
};

void PrintTo(const ElisionCase& c, std::ostream* out) { *out << c.name; }

class ElidedStatusText : public ::testing::TestWithParam<std::tuple<int, ElisionCase>> {};

TEST_P(ElidedStatusText, KeepsTheSentencesStartAndTheFilesName)
{
    const auto& [dpi, c] = GetParam();
    const QFontMetrics metrics(platform::host_font("MS Sans Serif", 8, dpi));
    const int width = ink_width(metrics, c.room_for);
    const QString shown = elided_status_text(c.text, metrics, width);
    EXPECT_LE(ink_width(metrics, shown), width) << shown.toStdString();
    if (c.starts.isNull()) {
        EXPECT_EQ(shown, c.text) << "it fits";
        return;
    }
    EXPECT_TRUE(shown.startsWith(c.starts) && shown.endsWith(c.ends)) << shown.toStdString();
    EXPECT_EQ(shown.count(ellipsis), 1) << shown.toStdString();
    EXPECT_GE(shown.indexOf(ellipsis), c.starts.size()) << shown.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    SmallScreens, ElidedStatusText,
    ::testing::Combine(
        ::testing::Values(120, 144),
        ::testing::Values(
            ElisionCase{"fits_whole", generated, generated, {}, {}},
            ElisionCase{"the_folder_gives_way_in_its_middle", generated, "Spectra generated in /home/use…/example.dat",
                        "Spectra generated in /ho", "/example.dat"},
            ElisionCase{"all_of_the_folder_gives_way", generated, "Spectra generated in …/example.dat",
                        "Spectra generated in ", "/example.dat"},
            ElisionCase{"appended_to_a_relative_path", "Spectra appended to run/" + QString(40, QLatin1Char('b')) + "/x.dat",
                        "Spectra appended to ru…/x.dat", "Spectra appended to r", "/x.dat"},
            ElisionCase{"then_the_sentence_gives_way_at_its_end", generated, "Spectra gen…/example.dat", "Spectra",
                        "/example.dat"},
            ElisionCase{"a_bare_name_keeps_its_blank", "Spectra generated in example.dat", "Spectra gener… example.dat",
                        "Spectra", " example.dat"},
            ElisionCase{"a_name_too_wide_gives_way_in_its_middle", generated, "exam…dat", "ex", "dat"},
            ElisionCase{"a_sentence_without_a_name_gives_way_at_its_end", "Simulation parameters changed",
                        "Simulation param…", "Simulation", ""})),
    [](const ::testing::TestParamInfo<std::tuple<int, ElisionCase>>& info) {
        return std::string(std::get<1>(info.param).name) + "_at_" + std::to_string(std::get<0>(info.param)) + "_dpi";
    });

// The part holds its text whole; what it shows fits it, and the whole text is its tooltip when
// what it shows is less.
class StatusPartTest : public ::testing::TestWithParam<int> {
protected:
    StatusPartTest() : part(&window)
    {
        part.setFont(platform::host_font("MS Sans Serif", 8, GetParam()));
        window.show();
    }
    void give_room(const QString& text, int extra = 0)
    {
        // The part's room is its contents: its frame and, before the text, its indent.
        const int indent = part.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
        part.resize(ink_width(part.fontMetrics(), text) + indent + 2 * part.frameWidth() + extra, 24);
    }

    QWidget window;
    StatusPart part;
};

TEST_P(StatusPartTest, AWiderTextShowsItsNameAndIsItsTooltip)
{
    give_room("Spectra generated in /hom" + ellipsis + "/example.dat");
    part.show_text(generated);
    EXPECT_EQ(part.text(), generated) << "the part holds the whole text";
    EXPECT_TRUE(part.shown_text().startsWith("Spectra generated in /")) << part.shown_text().toStdString();
    EXPECT_TRUE(part.shown_text().endsWith(ellipsis + "/example.dat")) << part.shown_text().toStdString();
    EXPECT_EQ(part.toolTip(), generated);

    // Made wide enough, it shows the whole text and needs no tooltip.
    give_room(generated);
    EXPECT_EQ(part.shown_text(), generated);
    EXPECT_EQ(part.toolTip(), QString());
}

// How much darker than the background the part's contents are: the ink of its text.
long ink_of(StatusPart& part)
{
    const QImage drawn = part.grab().toImage();
    const QRect contents = part.contentsRect();
    const int background = qGray(drawn.pixel(contents.topRight()));
    long ink = 0;
    for (int y = contents.top(); y <= contents.bottom(); ++y)
        for (int x = contents.left(); x <= contents.right(); ++x)
            ink += std::max(0, background - qGray(drawn.pixel(x, y)));
    return ink;
}

// A text a pixel or two wider than the room after the indent moves into the indent instead of
// losing its last pixel columns or its name: it shows as much ink as in a wide part.
TEST_P(StatusPartTest, ATextALittleTooWideMovesIntoTheIndent)
{
    const QString bare = QStringLiteral("Spectra generated in example.dat");
    part.show_text(bare);
    give_room(bare, 20);
    const long whole = ink_of(part);
    give_room(bare, -2);
    EXPECT_EQ(part.shown_text(), bare);
    EXPECT_EQ(part.toolTip(), QString());
    EXPECT_EQ(ink_of(part), whole) << "none of its text is cut";
}

INSTANTIATE_TEST_SUITE_P(SmallScreens, StatusPartTest, ::testing::Values(120, 144),
                         [](const ::testing::TestParamInfo<int>& info) { return "at_" + std::to_string(info.param) + "_dpi"; });

} // namespace
} // namespace vantrel
