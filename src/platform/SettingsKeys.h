#pragma once

#include <QString>
#include <QStringList>

// Key paths and value names of the settings store. Names are case-sensitive in the store, so
// every reader and writer takes its name from here.
namespace platform::keys {

// Key paths
inline constexpr char ProgramKey[] = "Software\\Norvale Software\\Trimlog\\2.0";
inline constexpr char HandheldKey[] = "Software\\Norvale Software\\Trimlog\\2.0\\PPC";
inline constexpr char OldVersionKey[] = "Software\\Norvale Software\\Trimlog\\1.5";

// The option set, in the order it is loaded
inline constexpr char UomID[] = "UomID";
inline constexpr char OpenToday[] = "OpenToday";
inline constexpr char ShowLoss[] = "ShowLoss";
inline constexpr char ColorCoding[] = "ColorCoding";
inline constexpr char LossFactor[] = "LossFactor";
inline constexpr char ShowCalories[] = "ShowCalories";
inline constexpr char NutrientID[] = "NutrientID";
// Chart options carry the chart's number 1 to 4 behind the name: see chartOption().
inline constexpr char ShowGridlines[] = "ShowGridlines";
inline constexpr char ShowDataLabels[] = "ShowDataLabels";
inline constexpr char PlotPoints[] = "PlotPoints";
inline constexpr char LineWidth[] = "LineWidth";
inline constexpr char LineColor[] = "LineColor";
inline constexpr char PointColor[] = "PointColor";
inline constexpr char BodyMeasDefault[] = "BodyMeasDefault";
inline constexpr char LinkDisclaimer[] = "LinkDisclaimer";
inline constexpr char RecalcCalories[] = "RecalcCalories";
inline constexpr char ShowSplash[] = "ShowSplash";
inline constexpr char ConfirmDeletes[] = "ConfirmDeletes";
inline constexpr char ConfirmMealsUpdates[] = "ConfirmMealsUpdates";
inline constexpr char ConfirmExerciseUpdates[] = "ConfirmExerciseUpdates";
inline constexpr char SmartDates[] = "SmartDates";
inline constexpr char BodyFat[] = "BodyFat";
inline constexpr char NetCaloriesBMR[] = "NetCaloriesBMR";
inline constexpr char PersonID[] = "PersonID";
inline constexpr char NotesLines[] = "NotesLines";
inline constexpr char DefaultDiaryTab[] = "DefaultDiaryTab";
inline constexpr char LastDiaryView[] = "LastDiaryView";
inline constexpr char LastPlannerView[] = "LastPlannerView";
inline constexpr char ShowTutorial[] = "ShowTutorial";
inline constexpr char MedicalDisclaimer[] = "MedicalDisclaimer";
inline constexpr char FastFoodDisclaimer[] = "FastFoodDisclaimer";
inline constexpr char LastRecordTypeMeals[] = "LastRecordTypeMeals";

// Window geometry
inline constexpr char Height[] = "Height";
inline constexpr char Width[] = "Width";
inline constexpr char Left[] = "Left";
inline constexpr char Top[] = "Top";
inline constexpr char WindowState[] = "WindowState";
inline constexpr char QDLeft[] = "QDLeft";
inline constexpr char QDTop[] = "QDTop";
inline constexpr char QDWidth[] = "QDWidth";
inline constexpr char QDHeight[] = "QDHeight";

// One-time start-up warnings
inline constexpr char CheckForConflicts1[] = "CheckForConflicts1";
inline constexpr char CheckForConflicts2[] = "CheckForConflicts2";

// Edition and programme switches read at start-up (program key), and the handheld values
// (HandheldKey)
inline constexpr char Crew[] = "Crew";
inline constexpr char CrewLoginMode[] = "CrewLoginMode";
inline constexpr char CrewSponsor[] = "CrewSponsor";
inline constexpr char Lumara[] = "Lumara";
inline constexpr char CrewTitle[] = "CrewTitle"; // the login mode's own title for the main window
// The password the administrator profile is created with; kept as a salted hash once used.
inline constexpr char CrewAdminPassword[] = "CrewAdminPassword";
inline constexpr char DaysHistory[] = "DaysHistory";
inline constexpr char ActiveSyncOnExit[] = "ActiveSyncOnExit";

// Other values of the program key
inline constexpr char LastBakNum[] = "LastBakNum";
// "-1" from the conversion of a data file older than 2.511 until its exercise durations are
// accepted as minutes
inline constexpr char DurationsToConvert[] = "DurationsToConvert";
inline constexpr char LastBackupDir[] = "LastBackupDir";
inline constexpr char TrialDataDir[] = "TrialDataDir";
// the folder the program was installed to, which the import window starts from
inline constexpr char InstallDir[] = "InstallDir";
// the reward settings of installations before 2.6, read once by the import
inline constexpr char RewardType[] = "RewardType";
inline constexpr char RewardWeight[] = "RewardWeight";
inline constexpr char RewardMessage[] = "RewardMessage";
inline constexpr char RewardSound[] = "RewardSound";

// The maker's addresses: empty unless configured; a command that needs an empty one says so.
inline constexpr char WebSite[] = "WebSite";          // the product's web site, such as https://example.org
inline constexpr char SupportEmail[] = "SupportEmail";
inline constexpr char UpdateServer[] = "UpdateServer"; // the update service, such as https://example.org
// The mood-and-energy programme's partner site, offered once in the links list.
inline constexpr char LumaraPartnerSite[] = "LumaraPartnerSite";

// A chart option's value name: chartOption(LineColor, 2) is "LineColor2".
inline QString chartOption(const char* name, int chart)
{
    return QString::fromLatin1(name) + QString::number(chart);
}

// The fifty values of the option set, the chart options chart by chart.
inline QStringList optionSetNames()
{
    QStringList names{UomID, OpenToday, ShowLoss, ColorCoding, LossFactor, ShowCalories, NutrientID};
    for (int chart = 1; chart <= 4; ++chart) {
        for (const char* name : {ShowGridlines, ShowDataLabels, PlotPoints, LineWidth, LineColor, PointColor})
            names << chartOption(name, chart);
    }
    names << QStringList{BodyMeasDefault, LinkDisclaimer, RecalcCalories, ShowSplash, ConfirmDeletes,
                         ConfirmMealsUpdates, ConfirmExerciseUpdates, SmartDates, BodyFat, NetCaloriesBMR,
                         PersonID, NotesLines, DefaultDiaryTab, LastDiaryView, LastPlannerView, ShowTutorial,
                         MedicalDisclaimer, FastFoodDisclaimer, LastRecordTypeMeals};
    return names;
}

} // namespace platform::keys
