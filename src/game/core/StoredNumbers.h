#pragma once
// Stored numbers read inside the ranges the game can play (PrefKeys::IntKey), and balance
// arithmetic that saturates instead of overflowing.
#include "game/core/PrefKeys.h"

namespace game {

// The stored int: key.absent when the key is absent or its row is damaged (the store logs the
// damaged row); a number outside key.lo..key.hi is logged, brought to the nearer end and stored so.
int ReadInt(const PrefKeys::IntKey& key);
// A stored fill (0..1): fallback when absent or damaged; outside 0..1 (or not a number) it is held
// at the nearer end.
float ReadFill(const char* key, float fallback = 0.0f);

// value + delta held inside lo..hi, with no overflow on the way.
int AddSaturating(int value, long long delta, int lo, int hi);
// A balance (Dollars, Samples) moved by delta, held inside 0..MaxBalance.
inline void AddToBalance(int& balance, long long delta) { balance = AddSaturating(balance, delta, 0, PrefKeys::MaxBalance); }

}  // namespace game
