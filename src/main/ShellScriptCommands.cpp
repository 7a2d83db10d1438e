/*
 * Registers the script words that stand in for the player and the ad network, and the checks that
 * read back what the game did. The commands change the ad service's switches or end its running
 * video, while the expectations only read state and report a mismatch through expected(). Events
 * queued by a command reach the game at the service's next pump(), so a script has to let a frame
 * pass before it checks their effect. The lambdas keep references to the service and the opener,
 * so both must outlive the runner.
 */
#include "main/ShellScriptCommands.h"

#include "gameplay/Autopilot.h"
#include "platform/ads/SimulatedAdService.h"
#include "platform/app/ScriptRunner.h"
#include "platform/os/AddressOpener.h"
#include "shell/AdManager.h"

namespace skid {

void addShellScriptCommands(ScriptRunner& runner, SimulatedAdService& ads, AddressOpener& opener) {
    runner.addCommand("autopilot", [](ScriptRunner& r, const ScriptLine& l) {
        ScriptRunner::needWords(l, 2, 2, "autopilot on|off");
        const std::string& w = l.words[1].text;
        if (w != "on" && w != "off") ScriptRunner::bad("usage: autopilot on|off");
        Autopilot::enabled = w == "on";
        // Applied at once, so the change does not wait for the Input hook that runGame installs.
        Autopilot::ensure(r.engine());
    });
    runner.addCommand("ad", [&ads](ScriptRunner&, const ScriptLine& l) {
        const char* usage =
            "usage: ad interstitial|rewarded ready|unready, ad present on|off, ad pay, or ad close";
        if (l.words.size() == 2 && l.words[1].text == "pay") {
            if (!ads.payRewarded())
                ScriptRunner::expected("a rewarded video being shown to pay out", "none shown");
            return;
        }
        if (l.words.size() == 2 && l.words[1].text == "close") {
            if (!ads.closeRewarded())
                ScriptRunner::expected("a rewarded video being shown to close", "none shown");
            return;
        }
        // The indexing below relies on bad() not returning when the word count is wrong.
        if (l.words.size() != 3) ScriptRunner::bad(usage);
        if (l.words[1].text == "present") {
            // On: the ads play on screen as a player sees them, and end by themselves.
            if (l.words[2].text != "on" && l.words[2].text != "off") ScriptRunner::bad(usage);
            // showInterstitial() reads the flag when it is called, so a change affects the next
            // interstitial and not one already open.
            ads.presented = l.words[2].text == "on";
            return;
        }
        const std::string& kind = l.words[1].text;
        const std::string& state = l.words[2].text;
        if (state != "ready" && state != "unready") ScriptRunner::bad(usage);
        // Readiness is a switch apart from loading: after a load, `unready` then `ready` makes the
        // same interstitial showable again without a second load.
        bool ready = state == "ready";
        if (kind == "interstitial")
            ads.interstitialReady = ready;
        else if (kind == "rewarded")
            ads.rewardedReady = ready;
        else
            ScriptRunner::bad(usage);
    });
    runner.addExpectation("ad", [&ads](ScriptRunner&, const ScriptLine& l) {
        if (l.words.size() == 4 && l.words[2].text == "interstitials") {
            // Compared as doubles, so `expect ad interstitials 1.5` fails instead of being cut
            // down to 1. The count is what AdManager asked for, not the service's own
            // interstitialsShown().
            double n = ScriptRunner::number(l.words[3], "the count");
            if (double(AdManager::interstitialsAsked) != n)
                ScriptRunner::expected(l.words[3].text + " interstitials asked for",
                                       std::to_string(AdManager::interstitialsAsked));
            return;
        }
        if (l.words.size() == 4 && l.words[2].text == "banner") {
            const std::string& want = l.words[3].text;
            if (want != "shown" && want != "hidden")
                ScriptRunner::bad("usage: expect ad banner shown|hidden");
            bool shown = ads.bannerShown();
            if (shown != (want == "shown"))
                ScriptRunner::expected("banner " + want, shown ? "shown" : "hidden");
            return;
        }
        ScriptRunner::bad("usage: expect ad interstitials N, or expect ad banner shown|hidden");
    });
    runner.addExpectation("url", [&opener](ScriptRunner&, const ScriptLine& l) {
        ScriptRunner::needWords(l, 3, 3, "expect url \"ADDRESS\"");
        if (opener.lastAddress() != l.words[2].text)
            ScriptRunner::expected("address \"" + l.words[2].text + "\"",
                                   opener.opened() ? "\"" + opener.lastAddress() + "\"" : "none opened");
    });
}

}  // namespace skid
