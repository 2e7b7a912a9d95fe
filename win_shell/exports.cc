// The export table of zanwel_win_shell, in the order of the exports object's
// keys.
#include "common/export_list.h"
#include "win_shell/callbacks.h"

namespace zanwel::win_shell {
namespace {

constexpr ExportEntry kExports[] = {
    {"createShortcut", {js::createShortcut, "create_shortcut"}},
    {"getCurrentUserRunValue", {js::getCurrentUserRunValue, "get_current_user_run_value"}},
    {"setCurrentUserRunValue", {js::setCurrentUserRunValue, "set_current_user_run_value"}},
    {"getUserNotificationState", {js::getUserNotificationState, "get_user_notification_state"}},
    {"deleteCurrentUserRunValue", {js::deleteCurrentUserRunValue, "delete_current_user_run_value"}},
};

const bool enlisted = enlist(kExports);

}  // namespace
}  // namespace zanwel::win_shell
