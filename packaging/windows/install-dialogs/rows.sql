# Rows the MSI gets beside the tables of this folder, one query a line, run by
# script/windows with msibuild after wixl made the package.
# Where the program is installed, for the entry in Apps & features: set once
# CostFinalize knows INSTALLDIR (51: a property set from a formatted text).
INSERT INTO `CustomAction` (`Action`, `Type`, `Source`, `Target`) VALUES ('SetInstallLocation', 51, 'ARPINSTALLLOCATION', '[INSTALLDIR]')
INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('SetInstallLocation', 1001)
INSERT INTO `InstallUISequence` (`Action`, `Sequence`) VALUES ('SetInstallLocation', 1001)
# The dialogs of an install with its user interface (a double-click): the
# welcome or, when it is installed already, the offer to remove it; the
# progress; and how it ended. msiexec /qn shows none of them. The offer comes
# before the costing (CostInitialize, 800), so that REMOVE=ALL set there
# makes the install a removal.
INSERT INTO `InstallUISequence` (`Action`, `Condition`, `Sequence`) VALUES ('WelcomeDlg', 'NOT Installed', 1230)
INSERT INTO `InstallUISequence` (`Action`, `Condition`, `Sequence`) VALUES ('MaintenanceDlg', 'Installed', 790)
INSERT INTO `InstallUISequence` (`Action`, `Sequence`) VALUES ('ProgressDlg', 1280)
INSERT INTO `InstallUISequence` (`Action`, `Sequence`) VALUES ('ExitDlg', -1)
INSERT INTO `InstallUISequence` (`Action`, `Sequence`) VALUES ('UserExitDlg', -2)
INSERT INTO `InstallUISequence` (`Action`, `Sequence`) VALUES ('FatalErrorDlg', -3)
INSERT INTO `Property` (`Property`, `Value`) VALUES ('DefaultUIFont', 'KestranText')
