// The control record model: every record of a panel (the panel itself
// included) is a common header followed by its kind's body. Callers hold a
// record by its body; only framework code goes from a body to its header.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/load_save.h"

struct PanelControl;

// The kinds and their codes (the codes are data: the parameter block and the
// window side test them).
enum ControlKind : uint8_t {
    kKindPanel = 0,
    kKindSeparator = 1,
    kKindText = 2,
    kKindButton = 3,
    kKindNumber = 6,
    kKindInset = 9,
    kKindRadio = 10,
    kKindBitmap = 13,
};

// Flag bits of the update slot, acted on in the order 1, 2, 4, 16, 8.
enum UpdateFlags : unsigned {
    kUpdateErase = 1,
    kUpdateEraseAuxiliary = 2,
    kUpdateLayOut = 4,
    kUpdateDraw = 8,
    kUpdateDrawAuxiliary = 16,
    kUpdateRedraw = kUpdateDraw | kUpdateDrawAuxiliary,      // 24
    kUpdateLayOutAndRedraw = kUpdateLayOut | kUpdateRedraw,  // 28
    // A control whose look changed in the open window (ghosted, selected):
    // its labels are drawn with a transparent background, so the old ones
    // are erased first or their engraving and amber stay beside the new.
    kUpdateChangedLook = kUpdateEraseAuxiliary | kUpdateLayOutAndRedraw,                // 30
    kUpdateEverything = kUpdateErase | kUpdateEraseAuxiliary | kUpdateLayOutAndRedraw,  // 31
};

// Result bits of an event slot.
enum EventResult : int {
    kEventChanged = 1,  // a parameter changed: the panel runs its change pass
    kEventHandled = 2,  // stop passing the message on
};

// The eleven operations of a record, in slot order. Any slot may be null: the
// kind does not support the operation. The window slots (event, update,
// focus) come from the window side and are null where there is no window.
struct ControlOperations {
    int (*event)(PanelControl* control);
    void (*update)(PanelControl* control, unsigned flags);
    void (*changePass)(PanelControl* control);
    int16_t (*idle)(PanelControl* control);
    void (*close)(PanelControl* control);
    // Writes the control's lines and returns the bytes written.
    int (*save)(PanelControl* control, const SaveState* state, int depth);
    // Reads the control's lines; null on success, else the message.
    const char* (*load)(PanelControl* control, const LoadState* state);
    void (*focus)(PanelControl* control);
    // Copies parameter values (never layout or window state) between records
    // of the same kind.
    void (*copy)(const PanelControl* source, PanelControl* destination);
    void (*reset)(PanelControl* control);
    void (*destroy)(PanelControl* control);
};

// The destroy slot of every kind: close, then free the record.
void closeAndRelease(PanelControl* control);

// A kind's table with the slots that need no window: close, copy, reset and
// destroy (close, then free). The window slots (event, update, focus) are
// null until the window side fills them; save and load belong to the
// parameter block.
constexpr ControlOperations portableOperations(void (*close)(PanelControl*),
                                               void (*copy)(const PanelControl*, PanelControl*),
                                               void (*reset)(PanelControl*)) {
    ControlOperations operations{};
    operations.close = close;
    operations.copy = copy;
    operations.reset = reset;
    operations.destroy = closeAndRelease;
    return operations;
}

// The slots a saved kind fills with its sub-block of the parameter block.
using SaveOperation = int (*)(PanelControl* control, const SaveState* state, int depth);
using LoadOperation = const char* (*)(PanelControl* control, const LoadState* state);

constexpr ControlOperations withSubBlock(ControlOperations operations, SaveOperation save, LoadOperation load) {
    operations.save = save;
    operations.load = load;
    return operations;
}

inline constexpr size_t kControlNameSize = 70;

// The common header. Aligned so that a body of any kind starts right behind
// it, at the same offset for every kind.
struct alignas(16) PanelControl {
    int32_t left, top, right, bottom;  // all -1 while not laid out
    PanelControl* next;                // next record of the panel's list; null at the tail
    ControlOperations operations;
    PanelControl* owner;          // the panel's header; the panel points at itself
    char name[kControlNameSize];  // unique among a panel's saved controls
    uint8_t kind;                 // ControlKind
    uint8_t laidOut;
    uint8_t owned;  // 1: destroyed with the panel, copied with it, closed at its end
    uint8_t saved;  // 1: written by the parameter block
    uint8_t shown;  // on-show was called and on-hide not yet since
};

// The common part every kind's body begins with (as its member `common`):
// what a control has whatever its kind.
struct ControlCommon {
    int16_t ghosted;   // dimmed, deaf to input, skipped by focus navigation
    int16_t tabGroup;  // focus group; 0 = none
    int32_t x, y;      // panel window coordinates from creation
    void* userPointer;
    int32_t userWord;
    int32_t userValue;
    void (*onShow)(ControlCommon* body);
    void (*onHide)(ControlCommon* body);
    int (*onChange)(ControlCommon* body);  // the user changed the value
};

// A whole record of one kind, as it lies in memory.
template <class Body>
struct ControlRecord {
    PanelControl header;
    Body body;
};

inline constexpr size_t kBodyOffset = sizeof(PanelControl);

// A record's header from its common part, and back.
inline PanelControl* headerOf(ControlCommon* body) {
    return body ? reinterpret_cast<PanelControl*>(reinterpret_cast<char*>(body) - kBodyOffset) : nullptr;
}
inline const PanelControl* headerOf(const ControlCommon* body) {
    return body ? reinterpret_cast<const PanelControl*>(reinterpret_cast<const char*>(body) - kBodyOffset) : nullptr;
}
inline ControlCommon* commonOf(PanelControl* header) {
    return header ? reinterpret_cast<ControlCommon*>(reinterpret_cast<char*>(header) + kBodyOffset) : nullptr;
}
inline const ControlCommon* commonOf(const PanelControl* header) {
    return header ? reinterpret_cast<const ControlCommon*>(reinterpret_cast<const char*>(header) + kBodyOffset)
                  : nullptr;
}

// The common part of a kind's body (every kind's first member is `common`).
template <class Kind>
ControlCommon* commonOf(Kind* body) {
    return body ? &body->common : nullptr;
}

// The header's record as the body of `kind`, or null when it is of another kind.
template <class Kind>
Kind* asKind(PanelControl* header, ControlKind kind) {
    if (!header || header->kind != kind) return nullptr;
    return reinterpret_cast<Kind*>(commonOf(header));
}
template <class Kind>
const Kind* asKind(const PanelControl* header, ControlKind kind) {
    if (!header || header->kind != kind) return nullptr;
    return reinterpret_cast<const Kind*>(commonOf(header));
}

struct PluginPanel;

// Allocates a record of bodySize bytes behind the header and fills the header
// (not laid out, owned, not shown, not linked, the given kind, slots and
// saved flag, the name cut to its field, the owner; a null owner makes the
// record its own owner, as a panel is) and the common body (not ghosted, tab
// group 0, the position, no user data, no callbacks). The rest of the body is
// left for the kind's creator. Null when memory is exhausted.
ControlCommon* newControlRecord(PanelControl* owner, const char* name, int16_t x, int16_t y, ControlKind kind,
                                const ControlOperations& operations, bool saved, size_t bodySize);

// newControlRecord owned by the panel and linked at the tail of its list.
// Null when memory is exhausted or there is no panel.
ControlCommon* createControlRecord(PluginPanel* panel, const char* name, int16_t x, int16_t y, ControlKind kind,
                                   const ControlOperations& operations, bool saved, size_t bodySize);

// createControlRecord for a kind's body type.
template <class Body>
Body* createKindRecord(PluginPanel* panel, const char* name, int16_t x, int16_t y, ControlKind kind,
                       const ControlOperations& operations, bool saved) {
    return reinterpret_cast<Body*>(createControlRecord(panel, name, x, y, kind, operations, saved, sizeof(Body)));
}

// Returns a record to the not-laid-out state: rectangle -1, laid-out and
// shown cleared. Every kind's reset starts here.
void resetControlState(PanelControl* control);

// Calls the body's on-hide callback if the record is shown, and clears shown.
void hideControl(PanelControl* control);
