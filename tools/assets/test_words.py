"""Tests of the words the pictures carry. Run:
python3 -m unittest discover -s tools/assets -p 'test_*.py'"""

import os
import re
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art_ui  # noqa: E402


def words(svg: str) -> list[str]:
    return [re.sub(r"<[^>]*>", "", m) for m in re.findall(r"<text[^>]*>(.*?)</text>", svg, re.S)]


def chinese(line: str) -> bool:
    return any("\u4e00" <= c <= "\u9fff" for c in line)


class FailureNoticeTest(unittest.TestCase):
    # A time-out and a delivery of too few goods end on this one notice, whatever lies in the
    # bed, so it may name neither cause.
    CAUSES = ("CARGO", "GOODS", "ITEM", "ENOUGH", "TIME", "LATE", "不足", "少", "时间", "超时")

    def test_reads_true_for_both_failures_in_both_languages(self):
        lines = words(art_ui.pictures()["gameover_less_item.png"])
        self.assertTrue(any(chinese(line) for line in lines), lines)
        self.assertTrue(any(line.isascii() and line.strip() for line in lines), lines)
        for line in lines:
            for cause in self.CAUSES:
                self.assertNotIn(cause, line.upper())


if __name__ == "__main__":
    unittest.main()
