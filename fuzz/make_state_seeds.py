#!/usr/bin/env python3
"""Writes the seed corpus of the state fuzz target into corpus/state/.

Each seed is a block in the framework's binary form (magic, text length, text, zero):
a complete state as the processor writes it, and variations around it that the
reader must either take or refuse cleanly. Run again after changing the state's form.
"""
import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent
OUT = HERE / "corpus" / "state"
TAG = "1262768721"

BANDS = (1, 2, 3)
PARAMETERS = (
    [("fxBypass", "0")]
    + [(f"fxRatio{b}", "1") for b in BANDS]
    + [(f"fxThreshold{b}", "0") for b in BANDS]
    + [(f"fxKnee1{b}", "0") for b in BANDS]
    + [(f"fxKnee2{b}", "0") for b in BANDS]
    + [(f"fxAttack{b}", "40") for b in BANDS]
    + [(f"fxRelease{b}", "250") for b in BANDS]
    + [(f"fxAutoAttack{b}", "0") for b in BANDS]
    + [(f"fxAutoRelease{b}", "1") for b in BANDS]
    + [("fxFreqCO1", "120"), ("fxFreqCO2", "2500"), ("fxVolGain", "0")]
    + [(f"fxVolGainBand{b}", "0") for b in BANDS]
    + [(f"fxMode{b}", "0") for b in BANDS]
    + [("fxEnaAB", "0")]
    + [(f"fxStyle{b}", "1") for b in BANDS]
    + [("fxListen", "0"), ("fxUpsampling", "4")]
    + [(f"fxSolo{b}", "0") for b in BANDS]
    + [(f"fxEna{b}", "0") for b in BANDS]
    + [(f"fxLink{b}", "0") for b in BANDS]
    + [(f"fxGR{b}", "0") for b in BANDS]
)
STORED = [(f"{prefix}_Buf{i}", "0.5") for i in range(52) if i != 34 for prefix in ("A", "B")]


def element(attributes, tag=TAG):
    return f"<{tag} " + " ".join(f'{name}="{value}"' for name, value in attributes) + "/>"


def block(text, length=None):
    data = text.encode("utf-8") if isinstance(text, str) else text
    return struct.pack("<II", 0x21324356, len(data) if length is None else length) + data + b"\0"


def with_values(changes):
    return [(name, changes.get(name, value)) for name, value in PARAMETERS + STORED]


full = element(PARAMETERS + STORED)
seeds = {
    "default": block(full),
    "with-declaration": block('<?xml version="1.0" encoding="UTF-8"?> ' + full),
    "changed-values": block(element(with_values({"fxRatio1": "4.5", "fxThreshold2": "-24.25", "fxKnee11": "50",
                                                 "fxEnaAB": "1", "fxListen": "3", "A_Buf5": "0.125"}))),
    "flag-texts": block(element(with_values({"fxBypass": "yes", "fxSolo1": "T", "fxSolo2": "2", "fxAutoAttack1": "true"}))),
    "out-of-range": block(element(with_values({"fxUpsampling": "9", "fxEna1": "-7", "fxRatio2": "1e308",
                                               "fxAttack1": "-1", "fxFreqCO1": "0", "fxKnee21": "99999999999"}))),
    "not-numbers": block(element(with_values({"fxRatio1": "nan", "fxRelease1": "inf", "fxLink1": "-inf",
                                              "A_Buf1": "NaN", "B_Buf2": "1e999", "fxGR1": "big"}))),
    "missing-attributes": block(element(PARAMETERS[:20])),
    "foreign-tag": block(element(PARAMETERS, tag="other")),
    "with-children": block(full[:-2] + "><a><b/></a></" + TAG + ">"),
    "entities": block(f'<!DOCTYPE {TAG} [<!ENTITY a "1">]>' + element([("fxRatio1", "&a;")])),
    "character-reference": block(element([("fxKnee11", "&#52;2"), ("fxBypass", "&amp;")])),
    "truncated": block(full)[: len(full) // 2],
    "length-zero": block(full, length=0),
    "header-only": block("")[:8],
}

OUT.mkdir(parents=True, exist_ok=True)
for name, data in seeds.items():
    (OUT / name).write_bytes(data)
print(f"{len(seeds)} seeds in {OUT}")
