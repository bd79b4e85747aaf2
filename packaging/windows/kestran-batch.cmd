@echo off
rem Prepares one stick after another: kestran-params batch in a console of
rem its own, asking which profiles to write. The window stays open at the
rem end, so that the technician can read the summary (which sets were saved,
rem which were not, and how to write those again). The program sets the
rem console to UTF-8 itself. Options given to this file go to the batch.
setlocal
cd /d "%~dp0"
"%~dp0kestran-params.exe" batch %*
set status=%errorlevel%
pause
exit /b %status%
