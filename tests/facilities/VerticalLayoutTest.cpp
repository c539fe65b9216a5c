/*
 * Checks that a vertical layout stacks its active children downwards from the top edge and leaves
 * out a deactivated one.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayout.h"

namespace shoal::engine {
namespace {

TEST(VerticalLayoutTest, StacksActiveChildrenFromTheTopInSiblingOrder) {
    Runtime runtime;
    GameObject& column = runtime.CreateObject("column");
    column.AddComponent<RectTransform>().sizeDelta = {300.0f, 400.0f};
    column.AddComponent<VerticalLayout>().spacing = 6.0f;
    auto addLabel = [&](const char* name) -> RectTransform& {
        GameObject& label = runtime.CreateObject(name, &column.transform());
        auto& rect = label.AddComponent<RectTransform>();
        rect.sizeDelta = {300.0f, 60.0f};
        return rect;
    };
    RectTransform& first = addLabel("first");
    RectTransform& hidden = addLabel("hidden");
    RectTransform& second = addLabel("second");
    hidden.gameObject().SetActive(false);
    runtime.Step(0.01f);
    runtime.Step(0.01f);
    EXPECT_FLOAT_EQ(first.anchoredPosition().y, 0.0f);
    // One label of 60 plus the spacing of 6 gives 66, negative because y grows upwards; counting
    // the hidden label would give -132.
    EXPECT_FLOAT_EQ(second.anchoredPosition().y, -66.0f) << "an inactive child takes no room";
    // The test never sets the pivot, so it relies on the layout to put it at the top edge.
    EXPECT_FLOAT_EQ(first.pivot.y, 1.0f);
}

}  // namespace
}  // namespace shoal::engine
