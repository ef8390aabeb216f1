#include "platform/qt/ListItemModel.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace velmora {

namespace {

QStringList ViewRows(ListItemModel const& model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows << model.index(row).data().toString();
    return rows;
}

}

// Many items held at scattered places, shown a batch at a time, against a plain list doing
// the same: the model's own checks watch every announcement, and a row the view holds on
// to (as its selection does) must still name its item after every batch.
TEST(ListItemModelTest, ScatteredHeldItemsReachTheViewInPlaceAndRowsFollowTheirItems)
{
    ListItemModel model(nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QStringList expected;
    model.SetTexts({ "kept" });
    expected << "kept";
    QPersistentModelIndex kept(model.index(0));
    std::mt19937 random(26);
    int next = 0;
    for (int batch = 0; batch < 40; ++batch) {
        int count = static_cast<int>(random() % 60);
        for (int added = 0; added < count; ++added) {
            int index = static_cast<int>(random() % static_cast<unsigned>(expected.size() + 1));
            QString text = QString::number(next++);
            model.Hold(index, text);
            expected.insert(index, text);
        }
        ASSERT_EQ(model.Texts(), expected);
        ASSERT_EQ(model.Count(), expected.size());
        ASSERT_EQ(model.Text(static_cast<int>(expected.size() / 2)), expected[expected.size() / 2]);
        ASSERT_EQ(model.IndexOfRow(kept.row()), expected.indexOf("kept"));
        model.ShowHeld();
        ASSERT_FALSE(model.HasHeld());
        ASSERT_EQ(ViewRows(model), expected);
        ASSERT_EQ(kept.row(), expected.indexOf("kept"));
    }
    model.Replace(3, "three");
    expected[3] = "three";
    model.Remove(0);
    expected.removeAt(0);
    EXPECT_EQ(ViewRows(model), expected);
    EXPECT_EQ(model.Texts(), expected);
}

}
