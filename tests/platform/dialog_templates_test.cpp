#include "platform/dialog.h"
#include "resources/dialog_templates.h"

#include <gtest/gtest.h>

#include <set>

namespace vantrel::resources {
namespace {

TEST(DialogTemplates, EveryTemplateLoadsWithUniqueControlIds)
{
    for (const platform::DialogTemplate* t : all_dialog_templates()) {
        SCOPED_TRACE(t->id);
        std::set<int> ids;
        for (const platform::ControlTemplate& c : t->controls)
            if (c.id >= 0) {
                EXPECT_TRUE(ids.insert(c.id).second) << "control " << c.id << " twice";
            }
        platform::DialogRecord record;
        ASSERT_TRUE(record.load(*t));
        for (int id : ids)
            EXPECT_NE(record.control(id), nullptr) << id;
        EXPECT_EQ(dialog_template(t->id), t);
    }
    EXPECT_EQ(dialog_template(4711), nullptr);
}

} // namespace
} // namespace vantrel::resources
