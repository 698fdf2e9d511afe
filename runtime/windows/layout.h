// How a window arranges its controls, as a tree with no coordinates: columns, rows, labelled
// forms, a part that takes the spare room, and an empty stretch. The view turns it into widgets
// and sizes; a control that the tree does not name is not shown.
//
//     layout(Column{Form{{"供货商", ddlb_1}, {"日期", uo_1}}, Grow{dw_1}, Row{cb_1, cb_2, Space{}, cb_3}, st_2});
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace rt {

class Control;

struct LayoutNode {
    enum class Kind { control, space, column, row, form, grow };

    LayoutNode(Control& c) : kind(Kind::control), control(&c) {}
    LayoutNode(Kind k, std::vector<LayoutNode> nodes = {}) : kind(k), children(std::move(nodes)) {}

    Kind kind;
    Control* control = nullptr;
    std::vector<LayoutNode> children;
    std::vector<std::string> labels;  // of a form, one per child
    std::vector<Control*> captions;   // of a form, one per child: the control that shows its label, or null
};

// Stacks its parts from top to bottom.
struct Column : LayoutNode {
    Column(std::initializer_list<LayoutNode> nodes) : LayoutNode(Kind::column, nodes) {}
};

// Puts its parts side by side.
struct Row : LayoutNode {
    Row(std::initializer_list<LayoutNode> nodes) : LayoutNode(Kind::row, nodes) {}
};

// Takes the spare room of its row or column.
struct Grow : LayoutNode {
    Grow(LayoutNode node) : LayoutNode(Kind::grow, {std::move(node)}) {}
};

// An empty stretch that pushes its neighbours apart.
struct Space : LayoutNode {
    Space() : LayoutNode(Kind::space) {}
};

// A line of a form: its label, a text or a caption or frame of the window's own, and its field.
struct FormLine {
    FormLine(std::string text, LayoutNode field) : label(std::move(text)), field(std::move(field)) {}
    FormLine(Control& caption, LayoutNode field) : field(std::move(field)), caption(&caption) {}

    std::string label;
    LayoutNode field;
    Control* caption = nullptr;
};

// Labels on the left, their fields beside them, lines from top to bottom.
struct Form : LayoutNode {
    Form(std::initializer_list<FormLine> lines) : LayoutNode(Kind::form) {
        for (const auto& line : lines) {
            labels.push_back(line.label);
            captions.push_back(line.caption);
            children.push_back(line.field);
        }
    }
};

}  // namespace rt
