"""The dirt spray thrown back and up from behind the rear wheel, as a particle property list."""

from __future__ import annotations

import pathlib
from xml.sax.saxutils import escape

TEXTURE = "dirt.png"

# Gravity-mode emitter. The truck sets the start colour to transparent black when it loads
# the spray, so the particles fade in towards the finish colour: the brown lives there.
DIRT = {
    "configName": "dirty",
    "emitterType": 0,
    "maxParticles": 40,
    "duration": 0.35,
    "gravityx": 0.0,
    "gravityy": -420.0,
    "speed": 150.0,
    "speedVariance": 45.0,
    "radialAcceleration": 0.0,
    "radialAccelVariance": 0.0,
    "tangentialAcceleration": 0.0,
    "tangentialAccelVariance": 0.0,
    "angle": 145.0,
    "angleVariance": 18.0,
    "sourcePositionx": 0.0,
    "sourcePositiony": 0.0,
    "sourcePositionVariancex": 4.0,
    "sourcePositionVariancey": 2.0,
    "particleLifespan": 0.55,
    "particleLifespanVariance": 0.15,
    "startParticleSize": 9.0,
    "startParticleSizeVariance": 3.0,
    "finishParticleSize": 4.0,
    "finishParticleSizeVariance": 2.0,
    "startColorRed": 0.55,
    "startColorGreen": 0.38,
    "startColorBlue": 0.2,
    "startColorAlpha": 1.0,
    "startColorVarianceRed": 0.08,
    "startColorVarianceGreen": 0.06,
    "startColorVarianceBlue": 0.04,
    "startColorVarianceAlpha": 0.0,
    "finishColorRed": 0.45,
    "finishColorGreen": 0.3,
    "finishColorBlue": 0.16,
    "finishColorAlpha": 0.9,
    "finishColorVarianceRed": 0.06,
    "finishColorVarianceGreen": 0.05,
    "finishColorVarianceBlue": 0.03,
    "finishColorVarianceAlpha": 0.1,
    "rotationStart": 0.0,
    "rotationStartVariance": 180.0,
    "rotationEnd": 0.0,
    "rotationEndVariance": 180.0,
    "maxRadius": 0.0,
    "maxRadiusVariance": 0.0,
    "minRadius": 0.0,
    "rotatePerSecond": 0.0,
    "rotatePerSecondVariance": 0.0,
    # GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA: dirt covers, it does not glow.
    "blendFuncSource": 770,
    "blendFuncDestination": 771,
    "textureFileName": TEXTURE,
}


def plist_text(values: dict) -> str:
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>"]
    for key, v in values.items():
        lines.append(f"\t<key>{escape(key)}</key>")
        if isinstance(v, str):
            lines.append(f"\t<string>{escape(v)}</string>")
        elif isinstance(v, int):
            lines.append(f"\t<integer>{v}</integer>")
        else:
            lines.append(f"\t<real>{v:g}</real>")
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def write(assets: pathlib.Path) -> None:
    (assets / "dirty.plist").write_text(plist_text(DIRT), encoding="utf-8")
    print("particles: dirty.plist")
