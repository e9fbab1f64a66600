#!/usr/bin/env bash
# The desktop's screens, headless: the language taken from the locale unless the settings
# file names one, pictures with words in that language only, no links to other games or pages
# unless `ads = on`, and the figures of an ended attempt under its result. The phone's
# screens stay Chinese whatever the locale says.
#   desktop_edition.sh GAME WORK_DIR
set -euo pipefail
game=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
printf '6 back\n' >"$work/back.script"

run() {  # NAME SETTINGS LOCALE ARGS...
    local name=$1 settings=$2 locale=$3
    shift 3
    mkdir -p "$work/$name/config/morvalen"
    printf '%b' "$settings" >"$work/$name/config/morvalen/settings.ini"
    env -u LC_ALL -u LC_MESSAGES LANG="$locale" XDG_CONFIG_HOME="$work/$name/config" \
        "$game" --headless --data-dir "$work/$name/data" --report "$work/$name.json" "$@" \
        2>"$work/$name.err" || { echo "$name: exit $?"; cat "$work/$name.err"; exit 1; }
}

run menu_en "" en_US.UTF-8 --edition desktop --frames 420 --script "$work/back.script"
run menu_zh "" zh_CN.UTF-8 --edition desktop --frames 420 --script "$work/back.script"
run menu_c_ads "ads = on\n" C --edition desktop --frames 420
run file_wins "language = en\n" zh_CN.UTF-8 --edition desktop --frames 420
run phone_en "" en_US.UTF-8 --frames 420
run phone_level "" en_US.UTF-8 --level 1 --frames 60
run passed_en "" en_GB.UTF-8 --edition desktop --level 1 --autopilot
# Once more on the same profile: now the first run's ghost drives beside it.
mkdir -p "$work/ghost_en"
cp -r "$work/passed_en/data" "$work/ghost_en/data"
run ghost_en "" en_GB.UTF-8 --edition desktop --level 1 --autopilot
run time_out_zh "" "" --edition desktop --level 1 --frames 5800
run splash_zh "" zh_CN.UTF-8 --edition desktop --frames 60
run garage_zh "" zh_CN.UTF-8 --edition desktop --screen garage --frames 480

python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
def report(name):
    return json.load(open(f"{work}/{name}.json"))
problems = []
def expect(what, ok):
    if not ok:
        problems.append(what)

def buttons(r):
    return [b["picture"] for b in r["ui"]["buttons"]]

for name, suffix in (("menu_en", ""), ("menu_zh", "_zh")):
    r = report(name)
    pictures = buttons(r) + r["ui"].get("pictures", [])
    for picture in ("play", "garage", "morvalen_title", "exitnotice"):
        expect(f"{name}: {picture}{suffix}.png not shown: {pictures}",
               f"{picture}{suffix}.png" in pictures)
    expect(f"{name}: a picture of the other language: {pictures}",
           not any(p.endswith("_zh.png") for p in pictures) if not suffix
           else not any(p in ("play.png", "morvalen_title.png") for p in pictures))
    for link in ("moregames", "facebookNormal", "twitterNormal"):
        expect(f"{name}: {link} shown without ads = on",
               not any(p.startswith(link) for p in buttons(r)))
    expect(f"{name}: the more-games strip is there: {r['layers']}", "adLayer" not in r["layers"])
    expect(f"{name}: the host's calls are not all recorded: {r['hostBridge']}",
           [c["call"] for c in r["hostBridge"]] == ["hideAD"])

r = report("menu_c_ads")
expect(f"menu_c_ads: not Chinese for LANG=C, or the links missing: {buttons(r)}",
       {"play_zh.png", "moregames_zh.png", "facebookNormal.png"} <= set(buttons(r)))
expect(f"menu_c_ads: no strip: {r['layers']}", "adLayer" in r["layers"])
expect("file_wins: the settings file's language lost to the locale",
       "play.png" in buttons(report("file_wins")))

r = report("phone_en")
expect(f"phone_en: the phone's menu changed: {buttons(r)}",
       {"play.png", "moregames.png", "facebookNormal.png"} <= set(buttons(r))
       and "adLayer" in r["layers"] and "captions" not in r["ui"])
captions = [b["caption"] for b in report("phone_level")["ui"]["buttons"]]
expect(f"phone_level: not Chinese under LANG=en_US: {captions}", "关卡1" in captions)

r = report("passed_en")
expect(f"passed_en: not passed: {r['session']}", r["session"]["levelResult"] == 0)
# The figures the overlay shows are the attempt's own, as the report's outcome has them.
outcome = r["game"]["outcome"]
score, left = outcome["levelScore"], outcome["secondsLeft"]
for text in (f"Score {score}", f"Time left {left} s",
             f"Delivered {outcome['goodsDelivered']} / 2", f"Best {score}", "in bed / needed"):
    expect(f"passed_en: {text!r} not among {r['ui'].get('captions', [])}", text in r["ui"].get("captions", []))
expect("passed_en: a ghost line without a ghost",
       not any(c.startswith("Ghost") for c in r["ui"].get("captions", [])))
expect(f"passed_en: {r['ui'].get('pictures', [])}", "congratulations.png" in r["ui"].get("pictures", []))
r = report("ghost_en")
expect(f"ghost_en: no time against the ghost: {r['ui'].get('captions', [])}",
       f"Ghost had {left} s left" in r["ui"].get("captions", []))
r = report("time_out_zh")
for text in ("得分 0", "剩余时间 0 秒", "送达 0 / 2", "最高分 0", "车上 / 需要"):
    expect(f"time_out_zh: {text!r} not among {r['ui'].get('captions', [])}", text in r["ui"].get("captions", []))
for picture in ("help_zh.png", "gameover_less_item_zh.png", "go_zh.png", "stop_zh.png",
                "dest_bg_zh.png"):
    expect(f"time_out_zh: {picture} not among {r['ui'].get('pictures', [])}",
           picture in r["ui"].get("pictures", []))
for name, picture in (("splash_zh", "Default_zh.png"), ("garage_zh", "background_shop_zh.png")):
    shown = report(name)["ui"].get("pictures", [])
    expect(f"{name}: {picture} not among {shown}", picture in shown)
if problems:
    sys.exit("FAILED: " + "; ".join(problems))
print("desktop edition: locale, pictures in one language, no advertising, result figures")
PY
