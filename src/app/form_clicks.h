// What a press of the pointer on the form means: the key a user would press
// for the same thing. The places are the form's field table and its panels.
#pragma once

#include <optional>

#include "host/host.h"
#include "model/keys.h"

// A field's label or value gives the field's hotkey (which opens a typed
// field or steps a choice), the results panel Enter; anywhere else nothing.
std::optional<Key> formKeyAt(PointerPress press);

// The cells where formKeyAt gives a key, for the pointer's shape.
PointerTargets formPointerTargets();
