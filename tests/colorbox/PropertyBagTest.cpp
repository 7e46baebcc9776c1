#include "ColorBoxFixture.h"

#include "colorbox/OpalPropertyBag.h"

TEST(PropertyBag, ReadsDefaultsAndWritesOnlyWhatDiffers)
{
    OpalPropertyBag bag;
    EXPECT_EQ(bag.ReadProperty("Palette", 0).toInt(), 0);
    bag.WriteProperty("Palette", 0, 0);
    EXPECT_FALSE(bag.values().contains("Palette"));
    bag.WriteProperty("Palette", 12, 0);
    EXPECT_EQ(bag.ReadProperty("Palette", 0).toInt(), 12);
    bag.WriteProperty("Palette", 0, 0); // back to the default: no entry
    EXPECT_FALSE(bag.values().contains("Palette"));
    bag.WriteProperty("Font", QFont("Sans"), QVariant()); // no default: always written
    EXPECT_TRUE(bag.values().contains("Font"));
}

using Persistence = ColorBoxFixture;

TEST_F(Persistence, AFreshBoxWritesOnlyItsFont)
{
    const QVariantMap saved = box->WriteProperties();
    EXPECT_EQ(saved.keys(), QStringList({"Font"}));
}

TEST_F(Persistence, RoundTripKeepsEveryStoredValueAndRaisesNothing)
{
    QFont font = box->font();
    font.setPixelSize(17);
    box->setFont(font);
    box->setPalette(ap8x8);
    box->setSelectedColor(0xFF0000);
    box->setBackColor(0xC0C0C0);
    box->setForeColor(0x000080);
    box->setPopupEnabled(false);
    box->setEnabled(false);
    const QVariantMap saved = box->WriteProperties();
    EXPECT_EQ(saved.value("Palette").toInt(), ap8x8);
    EXPECT_EQ(saved.value("SelectedColor").toInt(), 0xFF0000);
    EXPECT_EQ(saved.size(), 7);

    OpalColorBox loaded(&host);
    record(&loaded);
    events.clear();
    ASSERT_TRUE(loaded.ReadProperties(saved));
    EXPECT_EQ(loaded.Palette(), ap8x8);
    EXPECT_EQ(loaded.SelectedColor(), 0xFF0000);
    EXPECT_EQ(loaded.Text(), "Blue");
    EXPECT_EQ(loaded.BackColor(), 0xC0C0C0);
    EXPECT_EQ(loaded.ForeColor(), 0x000080);
    EXPECT_FALSE(loaded.PopupEnabled());
    EXPECT_FALSE(loaded.Enabled());
    EXPECT_EQ(loaded.font().pixelSize(), 17);
    EXPECT_EQ(loaded.WriteProperties(), saved);
    EXPECT_TRUE(events.isEmpty()); // neither Click nor Change while loading
}

TEST_F(Persistence, MissingEntriesTakeTheirDefaults)
{
    box->setPalette(ap8x3);
    box->setSelectedColor(0xFF8080);
    box->setBackColor(0x00FF00);
    ASSERT_TRUE(box->ReadProperties({}));
    EXPECT_EQ(box->Palette(), ap8x2);
    EXPECT_EQ(box->SelectedColor(), 0);
    EXPECT_EQ(box->Text(), "Black");
    EXPECT_EQ(box->BackColor(), qint32(0x80000005u));
    EXPECT_EQ(box->ForeColor(), qint32(0x80000012u));
    EXPECT_TRUE(box->PopupEnabled());
    EXPECT_TRUE(box->Enabled());
}

TEST_F(Persistence, StoredTextValuesAreRead)
{
    // As a settings file gives them back: texts, system colours beyond the signed range.
    const QVariantMap stored = {{"Palette", "13"}, {"SelectedColor", "255"}, {"BackColor", "2147483663"}};
    ASSERT_TRUE(box->ReadProperties(stored));
    EXPECT_EQ(box->Palette(), ap8x3);
    EXPECT_EQ(box->Text(), "Radiant Red 3");
    EXPECT_EQ(box->BackColor(), qint32(0x8000000Fu));
}

TEST_F(Persistence, AStoredSelectionIsTheNearestCellOfTheStoredPalette)
{
    ASSERT_TRUE(box->ReadProperties({{"Palette", 13}, {"SelectedColor", 0x0000F0}}));
    EXPECT_EQ(box->SelectedColor(), 0x0000FF);
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(Persistence, AStoredInvalidPaletteIsRefused)
{
    box->setPalette(ap8x3);
    EXPECT_FALSE(box->ReadProperties({{"Palette", 99}}));
    EXPECT_EQ(box->lastError(), OpalErrTypeMismatch);
    EXPECT_EQ(box->Palette(), ap8x3);
}
