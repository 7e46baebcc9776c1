"""Files from outside that are not the program's own: backups whose data file carries a trigger, or
whose archive is anything but one regular entry named tlg.dat (a name outside the folder, a link,
"TLG.DAT", an executable beside it), are refused through the real Restore window, and an import
whose source is a link to the data file itself is refused, each with the data file byte for byte as
it was, also after the restart; and working files that killed saves left behind, with their
journals, go at the next start, while files of other names stay."""

import os
import shutil
import sqlite3
import zipfile

from desktop import Desktop, wait_for
from journeys_backup_restore import RESTORE, RESTORE_TITLE
from journeys_catalogue_refusals import program_setting, set_up_profile_sql
from journeys_first_start import MAIN_TITLE, fill_box
from journeys_restart import import_now, press_return_in, wait_for_main_window

# Meals of two profiles, which the trigger of the hostile backup would delete.
MEALS_SQL = [
    "INSERT OR REPLACE INTO people (PersonID, PersonName, Goal, HeightFeet, HeightInches, BirthDate, GenderID) "
    "VALUES (2, 'Sam Example', 160, 5, 9, '1975-01-02', 1)",
] + [
    f"INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, IsPlanned) "
    f"VALUES ({person}, {n}, '2024-03-0{n}', 1, (SELECT min(MealID) FROM meals_list WHERE RecordTypeID = 1), 1, 95, 0)"
    for person in (1, 2) for n in range(1, 4)
]

TRIGGER_SQL = ("CREATE TRIGGER wipe_meals AFTER INSERT ON weight_loss "
               "BEGIN DELETE FROM meals; END")


def sound_copy(d, app, name):
    """A copy of the data file as it is now (a sound backup's tlg.dat)."""
    path = os.path.join(d.temp, name)
    shutil.copyfile(app.data_file(), path)
    return path


def write_archive(folder, entries):
    """tlgbak.zip in folder from (ZipInfo or name, bytes) pairs."""
    with zipfile.ZipFile(os.path.join(folder, "tlgbak.zip"), "w", zipfile.ZIP_DEFLATED) as archive:
        for info, data in entries:
            archive.writestr(info, data)


def unix_entry(name, mode, data):
    info = zipfile.ZipInfo(name)
    info.create_system = 3  # the attributes are a Unix mode
    info.external_attr = (mode << 16)
    return info, data


def link_entry(name, target):
    return unix_entry(name, 0o120777, target.encode())


def data_file_bytes(app):
    with open(app.data_file(), "rb") as f:
        return f.read()


def refused_restore(d, app, folder, reason):
    """Restore Now on the archive in folder: the error box names the reason, the data file keeps every
    byte, also once the program has come back after the window is cancelled."""
    main = d.wait_window(MAIN_TITLE)
    command, title, box, button, question, error = RESTORE
    app.menu("File", command)
    window = app.window(title)
    fill_box(d, app, box, folder, window)
    before = data_file_bytes(app)
    d.click(app.find("push button", button, within=window))
    app.answer(question, "OK")
    box_window = app.window(error)
    app.find("label", lambda text: reason in text, within=box_window)
    assert data_file_bytes(app) == before, f"the data file changed ({reason})"
    app.answer(error, "OK")
    d.wait_window_gone(error)
    d.click(app.find("push button", "Cancel", within=app.window(RESTORE_TITLE)))
    wait_for_main_window(d, app.running, replacing=[main])
    assert data_file_bytes(app) == before, f"the start after the refusal wrote the data file ({reason})"


def leftovers(d):
    """Working files a killed backup, import and restore leave, and files of near names that are not
    the program's."""
    data = d.data_dir
    backup = os.path.join(data, "Backup")
    media = os.path.join(d.temp, "media")
    os.makedirs(backup, exist_ok=True)
    os.makedirs(media, exist_ok=True)
    ours = [os.path.join(data, name) for name in (
        "tlgimport.tmp", "tlgimport.tmp-journal", "tlgrestore.tmp", "tlgrestore.tmp-journal", "tlg.cmp",
        "tlg.cmp-journal", "tlg.dat.part", "tlg2x.dat", "tlg2x.dat-journal")] + [
            os.path.join(backup, "tlgbak.zip.part.Xq3Zr9"), os.path.join(backup, "tlgbak.zip.part"),
            os.path.join(media, "tlgbak.zip.part.a1B2c3")]
    others = [os.path.join(data, "tlgimport.tmp.mine"), os.path.join(data, "notes.tmp"),
              os.path.join(data, "tlg.cmp-journal.old"), os.path.join(data, "TLG.CMP"),
              os.path.join(backup, "tlgbak.zip.part.keep-me"), os.path.join(media, "tlgbak.zip"),
              os.path.join(media, "tlg.cmp"), os.path.join(d.temp, "tlgrestore.tmp")]
    for path in ours + others:
        with open(path, "wb") as f:
            f.write(b"x" * 4096)
    return media, ours, others


def journey_restore_hostile_files():
    with Desktop() as d:
        d.prepare_data_file("tlg2x.dat", set_up_profile_sql() + MEALS_SQL)
        media, ours, others = leftovers(d)
        d.write_ini({"Software": {program_setting("ShowTutorial"): "0", program_setting("LastBackupDir"): media}})
        app = d.start_trimlog()
        app.window(MAIN_TITLE, timeout=30)
        left = [path for path in ours if os.path.exists(path)]
        assert not left, f"working files left from before stay: {left}"
        kept = [path for path in others if not os.path.exists(path)]
        assert not kept, f"files that are not the program's went: {kept}"
        assert app.query("SELECT count(*) FROM meals WHERE PersonID IN (1, 2)") == [(6,)]
        meals = app.query("SELECT count(*) FROM meals")[0][0]

        # a backup whose data file carries a trigger that deletes every meal on the next weight
        hostile = sound_copy(d, app, "trigger.dat")
        with sqlite3.connect(hostile) as db:
            db.execute(TRIGGER_SQL)
        with open(hostile, "rb") as f:
            write_archive(media, [("tlg.dat", f.read())])
        refused_restore(d, app, media, 'it holds a trigger, "wipe_meals"')

        # archive x verdict: a sound data file among entries the backup never writes
        with open(sound_copy(d, app, "sound.dat"), "rb") as f:
            sound = f.read()
        archives = [
            ([("tlg.dat", sound), ("../escaped.txt", b"outside")],
             'the entry "../escaped.txt" names a place outside its folder'),
            ([("tlg.dat", sound), link_entry("tlgcopy.dat", "/etc/passwd")], 'the entry "tlgcopy.dat" is a link or a folder'),
            ([("TLG.DAT", sound), ("tlg.dat", sound)], 'the entry "TLG.DAT" is not one of its files'),
            ([("tlg.dat", sound), unix_entry("trimlog", 0o100755, b"#!/bin/sh\nexit 0\n")],
             'the entry "trimlog" is not one of its files'),
            ([("TLG.DAT", sound)], "The backup file holds no data file (tlg.dat)."),
        ]
        for entries, reason in archives:
            write_archive(media, entries)
            refused_restore(d, app, media, reason)

        # an import whose source is a link to the data file itself: nothing imported, not a byte written
        linked = os.path.join(d.temp, "linked")
        os.makedirs(linked)
        os.symlink(app.data_file(), os.path.join(linked, "tlg.dat"))
        before = data_file_bytes(app)
        main = d.wait_window(MAIN_TITLE)
        import_now(d, app, linked)
        press_return_in(d, "Nothing Imported")
        wait_for_main_window(d, app.running, replacing=[main])
        assert data_file_bytes(app) == before, "a refused import wrote the data file"

        assert not os.path.exists(os.path.join(d.temp, "escaped.txt"))
        assert app.query("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'") == [(0,)]
        assert app.query("SELECT count(*) FROM meals")[0][0] == meals
        wait_for(lambda: app.running(), "the program to keep running", 5)
