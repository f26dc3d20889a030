"""The survival table's reading of run reports and its figures, on small hand-made reports."""
import importlib.machinery
import json
import pathlib
import sys
import types
import unittest

TOOL = pathlib.Path(__file__).resolve().parents[2] / "tools" / "survival-table"
loader = importlib.machinery.SourceFileLoader("survival_table", str(TOOL))
table = types.ModuleType("survival_table")
table.__file__ = str(TOOL)
loader.exec_module(table)


def report(seed, seconds, ending, level, cause=None, crowds=()):
    run = {"run": 1, "character": "characters/wick", "gun": "guns/pistol", "secondsSurvived": seconds,
           "ending": ending, "level": level, "maxActiveEnemiesByMinute": list(crowds)}
    if cause:
        run["causeOfDeath"] = cause
    return json.dumps({"seed": seed, "runs": [run]})


class QuartilesTest(unittest.TestCase):
    def test_cases(self):
        cases = [
            ([], (None, None, None)),
            ([7], (7, 7, 7)),
            ([4, 1, 3, 2], (1.75, 2.5, 3.25)),  # unsorted input, interpolated ranks
            ([10, 20, 30, 40, 50], (20, 30, 40)),
        ]
        for values, expected in cases:
            with self.subTest(values=values):
                self.assertEqual(table.quartiles(values), expected)


class ParseReportTest(unittest.TestCase):
    def test_reads_a_death_and_a_survival(self):
        died = table.parse_report(report(3, 212.4, "died", 9, "enemy_charger", [4, 9, 20, 31, 40, 77]))
        self.assertEqual((died["seed"], died["seconds"], died["level"], died["cause"]), (3, 212.4, 9, "enemy_charger"))
        self.assertEqual(died["crowds"][5], 77)
        self.assertNotIn(6, died["crowds"])
        lived = table.parse_report(report(4, 900, "survived", 25))
        self.assertEqual(lived["cause"], "-")
        # A death without a named enemy behind the last hit still counts as a death of its own kind.
        self.assertEqual(table.parse_report(report(5, 60, "died", 2))["cause"], "other")

    def test_bad_reports_name_the_source_and_field(self):
        cases = [
            ("{not json", "not JSON"),
            (json.dumps({"runs": []}), '"runs"'),
            (json.dumps({"runs": [{"ending": "died", "level": 2}]}), '"secondsSurvived"'),
            (report(1, 10, "died", 1, crowds=["many"]), '"maxActiveEnemiesByMinute"'),
        ]
        for text, field in cases:
            with self.subTest(field=field):
                with self.assertRaises(ValueError) as caught:
                    table.parse_report(text, "seed 9")
                self.assertIn("seed 9", str(caught.exception))
                self.assertIn(field, str(caught.exception))


class SummaryTest(unittest.TestCase):
    def setUp(self):
        crowd14 = [1] * 14 + [500]
        self.runs = [table.parse_report(t) for t in (
            report(1, 120, "died", 5, "enemy_chaser", [3, 8, 12]),
            report(2, 330, "died", 11, "boss_warden", [3, 9, 20, 40, 60, 90]),
            report(3, 900, "survived", 26, crowds=crowd14),
            report(4, 240, "died", 8, "enemy_chaser", [2, 7, 15, 30, 45]),
        )]

    def test_figures(self):
        s = table.summarise(self.runs)
        self.assertEqual((s["runs"], s["survived"]), (4, 1))
        self.assertEqual(s["survival"], (210.0, 285.0, 472.5))
        self.assertEqual(s["causes"], [("enemy_chaser", 2), ("boss_warden", 1)])
        # Minute 5 was reached by two runs; minute 14 only by the survivor, minute 10 too.
        self.assertEqual(s["crowds"][5], {"runs": 2, "most": 90, "median": 45.5})
        self.assertEqual(s["crowds"][14], {"runs": 1, "most": 500, "median": 500})

    def test_table_lists_seeds_in_order_with_the_summary(self):
        text = table.format_table(list(reversed(self.runs)), "loadout default")
        rows = [line.split()[0] for line in text.splitlines()[2:6]]
        self.assertEqual(rows, ["1", "2", "3", "4"])
        self.assertIn("survival: median 4:45, quartiles 3:30 - 7:52", text)
        self.assertIn("survived the whole night 1", text)


if __name__ == "__main__":
    unittest.main()
