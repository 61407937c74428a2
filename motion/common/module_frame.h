// What the three motion modules share at their front door: the descriptor's
// startup and shutdown, the module-wide global lookup, and handler filling.
#pragma once

#include "host/item_motion.h"
#include "host/module_descriptor.h"

// The host's global lookup, stored at every handler activation.
extern GlobalFunc gMotionGlobal;

inline constexpr const char* kHandlerClass = "ItemMotionHandler";
inline constexpr const char* kInterfaceClass = "ItemMotionInterface";
inline constexpr const char* kNullInstanceDescription = "NULL Instance: no thanks!";

// Handler activation results.
inline constexpr int kActivationAccepted = 0;
inline constexpr int kVersionRefused = 1;
// Interface activation when a service or the panel cannot be had.
inline constexpr int kInterfaceUnavailable = 2;

void* motionStartup(void);
void motionShutdown(void* token);

// Copies the first `slotCount` callbacks (in table order) into the host's table;
// the remaining slots keep what the host put there.
void fillHandlerSlots(ItemMotionHandler* table, const ItemMotionHandler& callbacks, int slotCount);

// Looks a service up momentarily (use code 0) through the stored lookup.
void* lookupService(const char* name);
