#pragma once
// Money and experience read-outs round halves to even: one definition, shared with the catalogue.
#include "game/core/Rounding.h"
