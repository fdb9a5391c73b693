#pragma once
// Connects the customer and receipt windows and the payoff run to the
// program: the entry window and the start routine reach them through the
// run's hooks.
namespace orv {

void RegisterAccounts();

}  // namespace orv
