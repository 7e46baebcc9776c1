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


# ---- what the start adopts or cleans, of every kind ----

# The stamp the data file holds: a settings copy stamped with it is one whose save was committed.
HELD_STAMP = 7
COMMITTED_COPY = (f"[Save]\nStamp={HELD_STAMP}\n\n[Software]\n"
                  "Norvale%20Software\\Trimlog\\2.0\\ShowLoss=0\n").encode()
KINDS = ("link", "folder", "huge", "empty", "garbage")
# Each name the start adopts or cleans, and what it leaves of each kind: "aside" moved out of the way
# (logged, never followed), "removed" gone. A settings copy is read only when it is no larger than a
# settings file, and without a stamp it was never committed; a lock is read only when small.
ADOPTED = {"link": "aside", "folder": "aside", "huge": "aside", "empty": "removed", "garbage": "removed"}
CLEANED = {"link": "aside", "folder": "aside", "huge": "removed", "empty": "removed", "garbage": "removed"}
START_NAMES = {
    "trimlog.ini.pending": ADOPTED, "trimlog.ini.pending.lock": ADOPTED, "trimlog.ini.lock": ADOPTED,
    "trimlog.ini.Ab12Cd": CLEANED, "trimlog.ini.pending.x9Y8z7": CLEANED,
    "tlg.cmp": CLEANED, "tlg.cmp-journal": CLEANED, "tlgimport.tmp": CLEANED, "tlgimport.tmp-journal": CLEANED,
    "tlgrestore.tmp": CLEANED, "tlgrestore.tmp-journal": CLEANED, "tlg.dat.part": CLEANED,
    "tlg.dat.part-journal": CLEANED, "tlg2x.dat-journal": CLEANED,
    "Backup/tlgbak.zip.part": CLEANED, "Backup/tlgbak.zip.part.Xq3Zr9": CLEANED,
}


def leave_entry(d, name, kind):
    """One entry of a kind under a name of the data folder; a link points at a committed settings copy
    outside it, which the start must neither read nor write."""
    path = os.path.join(d.data_dir, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if kind == "link":
        target = os.path.join(d.temp, "outside", name.replace("/", "-"))
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(COMMITTED_COPY)
        os.symlink(target, path)
        return target
    if kind == "folder":
        os.makedirs(os.path.join(path, "inside"))
        return None
    content = {"huge": COMMITTED_COPY + b"\n" * (3 << 20), "empty": b"",
               "garbage": bytes((i * 37 + 11) % 256 for i in range(3000))}[kind]
    with open(path, "wb") as f:
        f.write(content)
    return None


def set_aside(d, name):
    folder, base = os.path.split(os.path.join(d.data_dir, name))
    return [entry for entry in os.listdir(folder) if entry.startswith(base + ".set-aside-")]


def journey_start_hostile_leftovers():
    """Each name the start adopts or cleans holds each kind once over five starts (the kinds turn
    round the names): only what the program wrote is adopted or removed, anything else is set aside
    with a line in the error log, a link's target is never read or written, and the options' OK that
    follows is saved into the data folder's own settings file."""
    from journeys_leave_options import open_options
    from journeys_save_units import program_value
    with Desktop() as d:
        d.prepare_data_file("tlg2x.dat", set_up_profile_sql())
        names = sorted(START_NAMES)
        for turn in range(len(KINDS)):
            d.write_ini({"Software": {program_setting("ShowTutorial"): "0", program_setting("ShowLoss"): "-1"}})
            if os.path.exists(os.path.join(d.data_dir, "errorlog.txt")):
                os.remove(os.path.join(d.data_dir, "errorlog.txt"))
            # each turn's copies are of a committed save: the data file holds their stamp
            with sqlite3.connect(os.path.join(d.data_dir, "tlg.dat")) as db:
                db.execute(f"PRAGMA user_version = {HELD_STAMP}")
            kinds = {name: KINDS[(i + turn) % len(KINDS)] for i, name in enumerate(names)}
            targets = {name: leave_entry(d, name, kinds[name]) for name in names}
            app = d.start_trimlog()
            app.window(MAIN_TITLE, timeout=60)
            log = app.error_log()
            for name in names:
                what = f"{name} as {kinds[name]}"
                expected = START_NAMES[name][kinds[name]]
                assert not os.path.lexists(os.path.join(d.data_dir, name)), f"{what} stayed"
                moved = 1 if expected == "aside" else 0
                assert len(set_aside(d, name)) == moved, f"{what}: set aside {set_aside(d, name)}"
                assert log.count(os.path.join(d.data_dir, name) + " is ") == moved, f"{what}: {log}"
            assert not os.path.islink(os.path.join(d.data_dir, "trimlog.ini"))
            assert program_value(app, "ShowLoss") == ["-1"], "a copy the program did not write was handed over"

            window = open_options(d, app, "Display")
            d.click(app.find("check box", lambda n: n.strip() == "Show Daily Weight Loss", within=window))
            d.click(app.find("push button", "OK", within=window))
            d.wait_window_gone("Program Options")
            assert "Error Saving Data" not in d.shown_titles()
            wait_for(lambda: program_value(app, "ShowLoss") == ["0"], "the options saved")
            app.menu("File", "Exit")
            app.wait_exit(60)
            for name, target in targets.items():
                if target is not None:
                    with open(target, "rb") as f:
                        assert f.read() == COMMITTED_COPY, f"the target of {name}'s link was written"
            for name in names:
                for entry in set_aside(d, name):
                    path = os.path.join(os.path.dirname(os.path.join(d.data_dir, name)), entry)
                    if os.path.isdir(path) and not os.path.islink(path):
                        shutil.rmtree(path)
                    else:
                        os.remove(path)
