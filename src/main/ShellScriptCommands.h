#pragma once
// Script commands that drive and observe the simulated ad service and the address opener:
//   ad interstitial|rewarded ready|unready, ad pay, ad close,
//   expect ad interstitials N, expect ad banner shown|hidden, expect url "ADDRESS"
namespace skid {
class ScriptRunner;
class SimulatedAdService;
class AddressOpener;
void addShellScriptCommands(ScriptRunner& runner, SimulatedAdService& ads, AddressOpener& opener);
}  // namespace skid
