// `w_xpbutton_demo`: every style of the skinned button side by side, each in its plain, pictured,
// default, disabled, wide and tall forms, so that the skins can be looked at and tried.
#include <memory>

#include "runtime/objects/registry.h"
#include "runtime/windows/controls.h"
#include "system/skinned_button/offer.h"
#include "system/skinned_button/xpbutton.h"

namespace {

// The operator sees what a skin looks like, not what its bitmap is called.
const char* const style_names[] = {"日冕", "铂金", "田园", "暗红",   "天蓝", "经典",
                                   "银色", "青绿", "玫红", "无皮肤", "标签", "工具栏"};

class w_xpbutton_demo : public rt::Window {
  public:
    w_xpbutton_demo() : Window("w_xpbutton_demo") {
        set_title("按钮样式");
        preferred_size = {1040, 700};
        rt::LayoutNode styles(rt::LayoutNode::Kind::form);
        // Each number also indexes style_names, so this bound and that list must change together.
        for (int style = 0; style < 12; ++style) {
            styles.labels.push_back(std::to_string(style) + " " + style_names[style]);
            styles.children.push_back(row_of(style));
        }
        layout(rt::Column{styles, st_1});
        st_1.set_text("点击任一按钮试试");
    }

  private:
    struct Form {
        const char* name;
        const char* label;
        const char* picture;
        int width, height;
    };

    uo_xpbutton& button(int style, const Form& form) {
        auto& made = add<uo_xpbutton>("cb_" + std::to_string(style) + "_" + form.name);
        made.set_text(form.label);
        made.preferred_size = {form.width, form.height};
        made.tag = std::string("样式 ") + std::to_string(style) + " · " + form.label;
        // Runs from the button's constructor(), which can come after button() has returned, so
        // style and form are captured by value: form refers to a temporary made in row_of. The
        // values are in place before of_setstyle() reads them, so no "ue_restyle" is needed.
        made.on("ue_init", [&made, style, form] {
            made.ii_style = style;
            // Odd styles get the balloon tip and even ones the rectangle, so the rows show both.
            made.ii_tipstyle = style % 2 ? 2 : 1;
            made.is_picturename = form.picture;
            made.ii_picturesize = 16;
        });
        made.on("clicked", [this, &made] {
            ++clicks_;
            st_1.set_text("按下了 " + made.tag + "（第 " + std::to_string(clicks_) + " 次）");
        });
        return made;
    }

    rt::LayoutNode row_of(int style) {
        auto& plain = button(style, {"plain", "确定", "", 80, 25});
        auto& pictured = button(style, {"picture", "保存", "Save!", 80, 25});
        auto& chosen = button(style, {"default", "默认", "", 80, 25});
        chosen.is_default = true;
        auto& greyed = button(style, {"disabled", "禁用", "Print!", 80, 25});
        greyed.set_enabled(false);
        // Wider than any skin's frame, so the middle repeats: style 0 at 240 lays strips of 90 - 2
        // * 5 = 80 at x = 5, 85 and 165.
        auto& wide = button(style, {"wide", "加宽的按钮", "Open!", 240, 25});
        // Taller than the tallest frame, 37, so draw_skin stretches the middle instead of copying
        // it.
        auto& tall = button(style, {"tall", "高", "Information!", 64, 44});
        // Checked, the toolbar button shows the frame at offset 2 * 39 = 78. Otherwise it would be
        // flat when idle, because style 11 ignores is_default.
        if (style == 11) chosen.ib_checked = true;
        return rt::LayoutNode(rt::LayoutNode::Kind::row, {plain, pictured, chosen, greyed, rt::Grow{wide}, tall});
    }

    rt::StaticText& st_1 = add<rt::StaticText>("st_1");
    int clicks_ = 0;
};

}  // namespace

void offer_skinned_button(rt::Registry& registry) {
    registry.add_window("w_xpbutton_demo", [] { return std::make_unique<w_xpbutton_demo>(); });
    // The lambda spells out its return type because a deduced one would drop the reference, and
    // the caller must get the parent's own control.
    registry.add_function<rt::Control&(rt::Container&, const std::string&)>(
        "uo_xpbutton",
        [](rt::Container& parent, const std::string& name) -> rt::Control& { return parent.add<uo_xpbutton>(name); });
}
