"""A data file of an older version, made by `dbtool older`, placed as tlg.dat and started: the start
converts and upgrades it, and every journal row still means what it meant (its meal, its food with
the user's quotes and commas); the notice tells what became of the snacks. Then a backup of an older
version is restored through the File menu: it is taken, and the restart upgrades it the same way."""

import os
import shutil
import sqlite3
import subprocess
import zipfile

from app import text_of
from desktop import BIN_DIR, Desktop, FIXTURES_DIR
from journeys_first_start import MAIN_TITLE
from journeys_restart import (answer_upgrade_notices, program_settings, restore_complete, restore_now,
                              wait_for_main_window)

MEAL_TYPES_TITLE = "New Meal Types Added"

# A lunch, a dinner, a snack and a breakfast of the current numbering (3, 5, 4, 1) on foods of the
# user's own whose names hold quotes and commas.
PROFILE_ROWS = [
    "DELETE FROM meals WHERE PersonID > 0",
    "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, RecordTypeID, IsModified) VALUES "
    "(20, 'Grandma''s \"best\" chili, thick', 14, '1 bowl', 310, 2, 0), "
    "(21, 'Tea, \"green\", no sugar', 14, '1 cup', 2, 2, 0)",
    "INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, IsPlanned) VALUES "
    "(1, 11, '2004-03-10', 3, 20, 1, 310, 0), (1, 12, '2004-03-10', 5, 20, 2, 620, 0), "
    "(1, 13, '2004-03-11', 5, 21, 1, 2, 0), (1, 14, '2004-03-11', 4, 21, 3, 6, 0), "
    "(1, 15, '2004-03-12', 1, 21, 1, 2, 0)",
]

# Each journal row by meaning: day, meal by name (the old Snack is the afternoon snack), food,
# servings, calories.
BY_MEANING = ("SELECT m.ThisDate, CASE t.MealTypeDesc WHEN 'Snack' THEN 'Aft. Snack' ELSE t.MealTypeDesc END, "
              "f.MealDesc, m.Amount, m.Calories FROM meals m JOIN meal_types t ON t.MealTypeID = m.MealTypeID "
              "JOIN meals_list f ON f.MealID = m.MealID WHERE m.PersonID > 0 ORDER BY 1, 2, 3")


def rows(path, sql):
    with sqlite3.connect(f"file:{path}?mode=ro", uri=True) as db:
        return db.execute(sql).fetchall()


def older_file(folder, version):
    """The profile in the structure of that version, made as `dbtool older` makes it."""
    source = os.path.join(folder, "profile-2.7.dat")
    shutil.copyfile(os.path.join(FIXTURES_DIR, "tlg-2.7.dat"), source)
    with sqlite3.connect(source) as db:
        for statement in PROFILE_ROWS:
            db.execute(statement)
    path = os.path.join(folder, f"profile-{version}.dat")
    subprocess.run([os.path.join(BIN_DIR, "dbtool"), "older", source, version, path], check=True)
    return path


def journey_old_file_start():
    with Desktop() as d:
        old = older_file(d.temp, "2.5")
        before = rows(old, BY_MEANING)
        assert ("2004-03-10", "Lunch", "Grandma's \"best\" chili, thick", 1, 310) in before, before
        d.write_ini(program_settings(ShowTutorial="0"))
        d.prepare_data_file(old)
        app = d.start_trimlog()
        wait_for_main_window(d, app.running)
        notice = app.window(MEAL_TYPES_TITLE)
        told = " ".join(text_of(label) for label in app.find_all("label", within=notice))
        assert "updated your old 'Snack' meal entries to 'Afternoon Snack'" in told, told
        d.click(app.find("push button", "OK", within=notice))
        answer_upgrade_notices(d)
        after = rows(os.path.join(d.data_dir, "tlg.dat"), BY_MEANING)
        assert after == before, f"\nbefore: {before}\nafter:  {after}"
        assert rows(os.path.join(d.data_dir, "tlg.dat"), "SELECT Version FROM version_info") == [(2.7,)]
        print(f"old_file_start: 2.5 file by start-up, {len(before)} journal rows compared")

        backup = older_file(d.temp, "2.6")
        folder = os.path.join(d.data_dir, "Backup")
        os.makedirs(folder, exist_ok=True)
        with zipfile.ZipFile(os.path.join(folder, "tlgbak.zip"), "w") as archive:
            archive.write(backup, "tlg.dat")
        old = d.window_ids(MAIN_TITLE)
        restore_now(d)
        restore_complete(d)
        wait_for_main_window(d, app.running, replacing=old)
        answer_upgrade_notices(d)
        restored = rows(os.path.join(d.data_dir, "tlg.dat"), BY_MEANING)
        expected = rows(backup, BY_MEANING)
        assert restored == expected, f"\nbackup:   {expected}\nrestored: {restored}"
        assert rows(os.path.join(d.data_dir, "tlg.dat"), "SELECT Version FROM version_info") == [(2.7,)]
        print(f"old_file_start: 2.6 backup by restore, {len(expected)} journal rows compared")
