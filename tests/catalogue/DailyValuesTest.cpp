#include "CatalogueFixture.h"

#include "catalogue/CatalogueControls.h"
#include "catalogue/DailyValues.h"
#include "catalogue/frmDailyValues.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

using catalogue::dailyValueAmount;
using catalogue::frmDailyValues;

TEST(DailyValueAmount, PercentOfTheReferenceInTheNutrientsPattern)
{
    const struct {
        const char* percent;
        std::optional<double> reference;
        const char* field;
        std::optional<QString> amount;
    } cases[] = {
        {"15", 65, "Fat", QStringLiteral("9.75")},
        {"8", 2400, "Sodium", QStringLiteral("192.00")},
        {"0", 20, "SatFat", QStringLiteral("0.000")},
        {"0", 2300, "Sodium", QStringLiteral("0.00")},
        {"150", 18, "Iron", QStringLiteral("27.000")},        // above 100 like any other
        {"12.5", 2.4, "VitaminB12", QStringLiteral("0.300")},
        {"50", 0.25, "Fat", QStringLiteral("0.13")},          // a half goes away from zero
        {" 10 ", 90, "VitaminC", QStringLiteral("9.00")},
        {"1,000", 1, "Zinc", QStringLiteral("10.000")},       // a number in the locale
        {"", 65, "Fat", std::nullopt},
        {"abc", 65, "Fat", std::nullopt},
        {"10", std::nullopt, "Fat", std::nullopt},            // no reference value
        {"1000", std::numeric_limits<double>::max(), "Fat", std::nullopt}, // beyond a double
    };
    for (const auto& c : cases)
        EXPECT_EQ(dailyValueAmount(QString::fromLatin1(c.percent), c.reference, QString::fromLatin1(c.field)), c.amount)
            << c.percent << " of " << c.field;
}

namespace {

// A stand-in for the add dialog's food form: the 35 nutrient boxes, each holding "7".
class DailyValuesTest : public CatalogueTest {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        auto* layout = new QVBoxLayout(&form);
        for (int k = 0; k <= 35; ++k) {
            boxes[k] = catalogue::named(new QLineEdit(QStringLiteral("7"), &form), catalogue::arrayName("txtAddRec0", k));
            layout->addWidget(boxes[k]);
        }
        form.show();
    }

    void convert(const QList<QPair<int, QString>>& percents, bool ok = true)
    {
        tests::Responder responder;
        responder.expectWindow<frmDailyValues>([&](frmDailyValues& w) {
            EXPECT_EQ(w.windowTitle(), "Convert from Percent of Daily Value");
            for (int k : catalogue::DailyValueBoxes)
                EXPECT_EQ(w.txtAddRec0[k]->text(), "") << "each opening starts empty";
            for (const auto& [k, text] : percents)
                typeInto(w.txtAddRec0[k], text);
            QTest::mouseClick(ok ? w.cmdOK : w.cmdCancel, Qt::LeftButton);
        });
        catalogue::ShowDailyValues(&form);
    }

    QDialog form;
    std::array<QLineEdit*, 36> boxes{};
};

} // namespace

TEST_F(DailyValuesTest, OkWritesTheAmountsOfTheTypedPercentagesOnly)
{
    // The reference set holds 78 g fat and 2300 mg sodium.
    convert({{3, "15"}, {8, "8"}, {17, "abc"}});
    EXPECT_EQ(boxes[3]->text(), "11.70");
    EXPECT_EQ(boxes[8]->text(), "184.00");
    EXPECT_EQ(boxes[17]->text(), "7") << "no number was left in the box";
    EXPECT_EQ(boxes[1]->text(), "7");
    EXPECT_EQ(boxes[4]->text(), "7");

    // A second conversion of other nutrients keeps the first one's results.
    convert({{4, "10"}});
    EXPECT_EQ(boxes[4]->text(), "2.000");
    EXPECT_EQ(boxes[3]->text(), "11.70");
}

TEST_F(DailyValuesTest, CancelWritesNothing)
{
    convert({{3, "15"}}, false);
    EXPECT_EQ(boxes[3]->text(), "7");
}

TEST_F(DailyValuesTest, AlwaysTheReferenceSetAndNotTheProfilesSet)
{
    core::mainState().NutTargetID = 13; // 87 g fat
    convert({{3, "100"}});
    EXPECT_EQ(boxes[3]->text(), "78.00");
}

TEST_F(DailyValuesTest, AMissingReferenceValueLeavesThatBoxAlone)
{
    exec("UPDATE nutrition_targets SET Fat = NULL WHERE TargetID = 1");
    convert({{3, "15"}, {8, "8"}});
    EXPECT_EQ(boxes[3]->text(), "7");
    EXPECT_EQ(boxes[8]->text(), "184.00");
}
