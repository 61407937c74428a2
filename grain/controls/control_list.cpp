/*
 * Edits and walks the singly linked list of records that starts at a panel's own header. As the
 * header is itself the first node, linking and unlinking need no special case for an empty list. A
 * record is unlinked before its destroy slot runs, because that slot may free it. Operations go
 * through the record's slot table, and a null slot is skipped.
 */
#include "grain/controls/control_list.h"

namespace {

// The record before `control` in its panel's list, or null when it is not
// in the list.
PanelControl* predecessor(PanelControl* head, const PanelControl* control) {
    for (PanelControl* node = head; node; node = node->next) {
        if (node->next == control) return node;
    }
    return nullptr;
}

void unlink(PanelControl* control) {
    PluginPanel* panel = owningPanel(control);
    if (!panel) return;
    if (PanelControl* before = predecessor(panelHeader(panel), control)) before->next = control->next;
    control->next = nullptr;
}

PanelControl* lastOwnedControl(PanelControl* head) {
    // Starting behind the head leaves out the panel, which is marked owned too; otherwise the loop
    // in destroyPanel would destroy it while its list is still in use.
    PanelControl* last = nullptr;
    for (PanelControl* node = head->next; node; node = node->next) {
        if (node->owned) last = node;
    }
    return last;
}

template <class Node>
Node* nextOwned(Node* node) {
    while (node && !node->owned) node = node->next;
    return node;
}

}  // namespace

void appendControl(PluginPanel* panel, PanelControl* control) {
    PanelControl* tail = panelHeader(panel);
    while (tail->next) tail = tail->next;
    tail->next = control;
    control->next = nullptr;
}

void updateControl(ControlCommon* control, unsigned flags) {
    PanelControl* header = headerOf(control);
    if (header && header->operations.update) header->operations.update(header, flags);
}

void destroyControl(ControlCommon* control) {
    PanelControl* header = headerOf(control);
    if (!header) return;
    unlink(header);
    if (header->operations.destroy) header->operations.destroy(header);
}

void destroyPanel(PluginPanel* panel) {
    PanelControl* head = panelHeader(panel);
    if (!head) return;
    // Searched afresh from the head each round, since a destroy slot may take auxiliary records
    // off the list and a remembered neighbour could be gone.
    while (PanelControl* last = lastOwnedControl(head)) {
        unlink(last);
        if (last->operations.destroy) last->operations.destroy(last);
    }
    if (head->operations.destroy) head->operations.destroy(head);
}

int16_t copyPanel(const PluginPanel* source, PluginPanel* destination) {
    const PanelControl* from = nextOwned(panelHeader(source));
    PanelControl* to = nextOwned(panelHeader(destination));
    if (!from || !to) return 1;
    int16_t result = 0;
    for (; from && to; from = nextOwned(from->next), to = nextOwned(to->next)) {
        // A copy slot writes the destination as a record of its own kind.
        if (from->kind != to->kind) {
            result = 1;
            // The loop still advances both sides. Owned kinds 2, 6, 3 against 2, 10 copy the first
            // pair, skip the second and return 1.
            continue;
        }
        if (from->operations.copy) from->operations.copy(from, to);
    }
    return (from || to) ? 1 : result;
}

void moveToFront(PluginPanel* panel, PanelControl* control) {
    PanelControl* head = panelHeader(panel);
    if (!head || !control || control == head) return;
    // Must come before control->next is overwritten. For a record already in front, the two steps
    // cancel out and the order stays.
    if (PanelControl* before = predecessor(head, control)) before->next = control->next;
    control->next = head->next;
    head->next = control;
}

void layOutRecordsNotLaidOut(PluginPanel* panel) {
    PanelControl* node = panelHeader(panel);
    while (node) {
        PanelControl* next = node->next;
        if (!node->laidOut) {
            // Marked before the call, so a pass started from within the update slot does not lay
            // this record out again.
            node->laidOut = 1;
            if (node->operations.update) node->operations.update(node, kUpdateLayOut);
        }
        node = next;
    }
}
