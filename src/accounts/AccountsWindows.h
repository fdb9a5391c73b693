#pragma once
// Connects the customer and receipt windows and the payoff run to the
// program (and the charge reports to the Print Reports dialog): the entry
// window, the dialog and the start routine reach them through the
// run's hooks.
namespace orv {

void RegisterAccounts();

}  // namespace orv
