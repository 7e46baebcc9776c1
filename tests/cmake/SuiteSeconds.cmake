# About how long the longest GoogleTest suites take on an idle machine, in seconds: a parallel run
# starts them first, with the longest journeys (CTest's COST), so that it does not end waiting on one
# of them alone (a fresh clone has no times of its own yet). Suites not named take a few seconds.
set(TRIMLOG_SUITE_SECONDS
  journal.RefusedTypingTest=100
  lumara.LumaraJournalTest=60
  exchange.OldFileTableTest=30
  shell.RefusedSaveTable=25
  shell.StructureByDoor/RecipeStructureProgram=20
  shell.Locales/DateBoxTable=20
  shell.JournalAllDates/FollowTable=20
  shell.JournalDay/FollowTable=15
  shell.Changes/SortPlace=15
  shell.Charts/BoxOnceTable=15
  shell.ShellFixture=15
  shell.QuickJournalHidden/FollowTable=15
  exchange.HostileFileTest=12
  keyboard.LayoutSweep=12
  shell.Planner/FollowTable=12
  exchange.BackupRestoreTest=12)
