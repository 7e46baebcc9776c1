"""A data file of an older version, made by `dbtool older`, placed as tlg.dat and started: the start
converts and upgrades it, and every journal row still means what it meant (its meal, its food with
the user's quotes and commas); the notice tells what became of the snacks. Then a backup of an older
version is restored through the File menu: it is taken, and the restart upgrades it the same way.
Through both doors a recipe holding another recipe comes to hold its serving, and one holding
itself keeps its serving as the old file held it, logged as containing itself. A 2.6 file whose
profile's password the older version kept in the clear opens with that password by every door it
comes in by (the start, Restore Now, the import of a trial's data), and keeps only its hash."""

import os
import shutil
import sqlite3
import subprocess
import zipfile

from app import text_of
import time

from desktop import BIN_DIR, Desktop, DesktopError, FIXTURES_DIR, wait_for
from journeys_crash import data_check
from journeys_first_start import MAIN_TITLE
from journeys_restart import (answer_upgrade_notices, import_complete, import_now, program_settings,
                              restore_complete, restore_now, wait_for_main_window)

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
    # the pie holds the broth's serving, the loop its own: the older form names the recipe's one row
    "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, RecordTypeID) VALUES "
    "(30, 'Broth', 24, '1', NULL, 0), (31, 'Broth (1 Serv)', 24, '30', 310, 3), "
    "(32, 'Pie', 24, '1', NULL, 0), (33, 'Pie (1 Serv)', 24, '32', 314, 3), "
    "(34, 'Loop', 24, '1', NULL, 0), (35, 'Loop (1 Serv)', 24, '34', 111.5, 3)",
    "INSERT INTO recipe_detail (RecipeID, MealID, Servings) VALUES (30, 20, 1), (32, 31, 1), (32, 21, 2), "
    "(34, 35, 1), (34, 21, 1)",
]

# Each recipe's serving calories by the recipe's name.
SERVINGS = ("SELECT m.MealDesc, s.Calories FROM meals_list s JOIN meals_list m ON s.Amount = CAST(m.MealID AS TEXT) "
            "WHERE s.RecordTypeID = 3 AND m.RecordTypeID = 0 AND m.MealDesc IN ('Broth', 'Pie', 'Loop') ORDER BY 1")

# Each journal row by meaning: day, meal by name (the old Snack is the afternoon snack), food,
# servings, calories.
BY_MEANING = ("SELECT m.ThisDate, CASE t.MealTypeDesc WHEN 'Snack' THEN 'Aft. Snack' ELSE t.MealTypeDesc END, "
              "f.MealDesc, m.Amount, m.Calories FROM meals m JOIN meal_types t ON t.MealTypeID = m.MealTypeID "
              "JOIN meals_list f ON f.MealID = m.MealID WHERE m.PersonID > 0 ORDER BY 1, 2, 3")


def rows(path, sql):
    with sqlite3.connect(f"file:{path}?mode=ro", uri=True) as db:
        return db.execute(sql).fetchall()


def recipes_served(d, app, door):
    """The pie holds the broth's serving and follows it; the loop keeps its serving as stored and is
    logged as containing itself; the consistency check finds nothing."""
    path = os.path.join(d.data_dir, "tlg.dat")
    assert rows(path, SERVINGS) == [("Broth", 310), ("Loop", 111.5), ("Pie", 314)], (door, rows(path, SERVINGS))
    assert data_check(path) == [], (door, data_check(path))
    logged = [line for line in app.error_log().splitlines() if "contains itself" in line]
    assert len(logged) == 1, (door, app.error_log())
    print(f"old_file_start: {door}: the pie holds the broth's serving, the loop is kept and logged")


def older_file(folder, version, base=os.path.join(FIXTURES_DIR, "tlg-2.7.dat"), rows=PROFILE_ROWS, stem="profile"):
    """The profile (rows over the base file) in the structure of that version, made as `dbtool older`
    makes it."""
    source = os.path.join(folder, f"{stem}-2.7.dat")
    shutil.copyfile(base, source)
    with sqlite3.connect(source) as db:
        for statement in rows:
            db.execute(statement)
    path = os.path.join(folder, f"{stem}-{version}.dat")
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
        recipes_served(d, app, "2.5 file by start-up")
        os.remove(os.path.join(d.data_dir, "errorlog.txt"))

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
        recipes_served(d, app, "2.6 backup by restore")


# ---- the password an older version kept in the clear ----

PASSWORD_TITLE = "Enter Password"
REFUSED_TITLE = "Invalid Password"


def ann_file(folder):
    """A 2.6 data file whose profile 1, Ann, has the password "pw", kept in the clear as 2.6 keeps it."""
    source = os.path.join(folder, "ann-2.7.dat")
    shutil.copyfile(os.path.join(FIXTURES_DIR, "tlg-2.7.dat"), source)
    with sqlite3.connect(source) as db:
        db.execute("UPDATE people SET PersonName = 'Ann', Password = 'pw' WHERE PersonID = 1")
    path = os.path.join(folder, "ann-2.6.dat")
    subprocess.run([os.path.join(BIN_DIR, "dbtool"), "older", source, "2.6", path], check=True)
    assert rows(path, "SELECT Password FROM people WHERE PersonID = 1") == [("pw",)]
    return path


def open_with_password(d, app, door, replacing=()):
    """At "Enter Password", "pw" and Return open Ann: the prompt goes without "Invalid Password", the
    main window comes with Ann's name, and the file keeps only a hash of the password."""
    began = time.monotonic()
    d.wait_window(PASSWORD_TITLE, 60)
    d.activate(PASSWORD_TITLE)
    d.type_text("pw")
    d.key("Return")
    outcome = wait_for(lambda: "refused" if d.window_ids(REFUSED_TITLE) else
                       (None if d.window_ids(PASSWORD_TITLE) else "opened"), "the prompt's answer", 60)
    if outcome != "opened":
        raise DesktopError(f"{door}: \"pw\" was refused")
    main = wait_for_main_window(d, app.running, replacing=replacing)
    answer_upgrade_notices(d)
    app.find("label", "Ann", timeout=30)
    stored = rows(os.path.join(d.data_dir, "tlg.dat"), "SELECT Password FROM people WHERE PersonID = 1")
    assert stored and stored[0][0].startswith("pbkdf2-sha256$600000$"), (door, "stored in the clear" if stored else "gone")
    assert rows(os.path.join(d.data_dir, "tlg.dat"), "SELECT Version FROM version_info") == [(2.7,)], door
    print(f"old_file_passwords: {door}: \"pw\" opened Ann, stored hashed ({time.monotonic() - began:.1f} s)",
          flush=True)
    return main


def old_file_passwords(busy):
    """One start, three doors: the 2.6 file as tlg.dat, then Restore Now of a backup holding it, then
    the import of a trial's data (the import window's first choice) holding it."""
    with Desktop() as d:
        if busy:
            d.busy_cores()
        old = ann_file(d.temp)
        d.write_ini(program_settings(PersonID="1", ShowTutorial="0"))
        d.prepare_data_file(old)
        app = d.start_trimlog()
        main = open_with_password(d, app, "start")

        folder = os.path.join(d.data_dir, "Backup")
        os.makedirs(folder, exist_ok=True)
        with zipfile.ZipFile(os.path.join(folder, "tlgbak.zip"), "w") as archive:
            archive.write(old, "tlg.dat")
        restore_now(d)
        restore_complete(d)
        main = open_with_password(d, app, "Restore Now", replacing=[main])

        source = os.path.join(d.temp, "trial")
        os.makedirs(source)
        shutil.copyfile(old, os.path.join(source, "tlg.dat"))
        import_now(d, app, source)
        import_complete(d)
        open_with_password(d, app, "import of a trial's data", replacing=[main])
        assert app.error_log() == "", app.error_log()


def journey_old_file_passwords():
    old_file_passwords(busy=False)


def journey_old_file_passwords_busy():
    """The same with every core busy."""
    old_file_passwords(busy=True)
