<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>MergeMessages</name>
    <message>
        <source>Quorvel</source>
        <translation>Quorvel</translation>
    </message>
    <message>
        <source>Working........--</source>
        <translation>In Arbeit........--</translation>
    </message>
    <message>
        <source>Working........|</source>
        <translation>In Arbeit........|</translation>
    </message>
    <message>
        <source>Number of lines between text files cannot be null</source>
        <translation>Die Anzahl der Leerzeilen zwischen den Textdateien darf nicht leer sein</translation>
    </message>
    <message>
        <source>Number of lines in header cannot be null</source>
        <translation>Die Anzahl der Kopfzeilen darf nicht leer sein</translation>
    </message>
    <message>
        <source>Number of lines between text files must be a whole number</source>
        <translation>Die Anzahl der Leerzeilen zwischen den Textdateien muss eine ganze Zahl sein</translation>
    </message>
    <message>
        <source>Number of lines in header must be a whole number</source>
        <translation>Die Anzahl der Kopfzeilen muss eine ganze Zahl sein</translation>
    </message>
    <message>
        <source>Number of lines between text files can be at most 32767</source>
        <translation>Zwischen den Textdateien sind höchstens 32767 Leerzeilen möglich</translation>
    </message>
    <message>
        <source>All selected text files have been merged to </source>
        <translation>Alle ausgewählten Textdateien wurden zusammengeführt in </translation>
    </message>
    <message>
        <source>Cannot merge: not enough memory</source>
        <translation>Zusammenführen nicht möglich: nicht genügend Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Cannot merge: </source>
        <translation>Zusammenführen nicht möglich: </translation>
    </message>
    <message>
        <source>There is no free name for a merged file in </source>
        <translation>Es gibt keinen freien Namen für eine zusammengeführte Datei in </translation>
    </message>
    <message>
        <source>Cannot create </source>
        <translation>Fehler beim Erstellen von </translation>
    </message>
    <message>
        <source>Cannot read </source>
        <translation>Fehler beim Lesen von </translation>
    </message>
    <message>
        <source>Cannot write </source>
        <translation>Fehler beim Schreiben von </translation>
    </message>
    <message>
        <source>Cannot open </source>
        <translation>Fehler beim Öffnen von </translation>
    </message>
    <message>
        <source>Drive is not available</source>
        <translation>Das Laufwerk ist nicht verfügbar</translation>
    </message>
    <message>
        <source>not the name of a file in the directory</source>
        <translation>kein Name einer Datei im Ordner</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <source>it is the merged file being written</source>
        <translation>es ist die zusammengeführte Datei, die gerade geschrieben wird</translation>
    </message>
    <message>
        <source>the file was replaced while merging</source>
        <translation>die Datei wurde während des Zusammenführens ersetzt</translation>
    </message>
    <message>
        <source>the file changed while it was being merged</source>
        <translation>die Datei hat sich während des Zusammenführens geändert</translation>
    </message>
    <message>
        <source>not valid %1 text</source>
        <translation>kein gültiger %1-Text</translation>
    </message>
    <message>
        <source>unknown failure</source>
        <translation>unbekannter Fehler</translation>
    </message>
    <message>
        <source>%1 grew while it was merged; merged as it was when the merge began (%2 bytes)</source>
        <translation>%1 ist während des Zusammenführens gewachsen; zusammengeführt wurde der Stand zu Beginn (%2 Bytes)</translation>
    </message>
</context>
<context>
    <name>quorvel::DirList</name>
    <message>
        <source>The medium is not ready</source>
        <translation>Das Medium ist nicht bereit</translation>
    </message>
</context>
<context>
    <name>quorvel::DriveList</name>
    <message>
        <source>Home</source>
        <translation>Persönlicher Ordner</translation>
    </message>
</context>
<context>
    <name>quorvel::EarlierMergesModel</name>
    <message>
        <source>An earlier merge</source>
        <translation>Eine frühere Zusammenführung</translation>
    </message>
</context>
<context>
    <name>quorvel::FailurePage</name>
    <message>
        <source>the file does not exist</source>
        <translation>die Datei existiert nicht</translation>
    </message>
    <message>
        <source>the server did not answer in time</source>
        <translation>der Server hat nicht rechtzeitig geantwortet</translation>
    </message>
    <message>
        <source>access is denied</source>
        <translation>der Zugriff wurde verweigert</translation>
    </message>
    <message>
        <source>the network changed</source>
        <translation>das Netzwerk hat sich geändert</translation>
    </message>
    <message>
        <source>the server closed the connection</source>
        <translation>der Server hat die Verbindung geschlossen</translation>
    </message>
    <message>
        <source>the connection was reset</source>
        <translation>die Verbindung wurde zurückgesetzt</translation>
    </message>
    <message>
        <source>the server refused the connection</source>
        <translation>der Server hat die Verbindung abgelehnt</translation>
    </message>
    <message>
        <source>no connection could be made</source>
        <translation>es konnte keine Verbindung hergestellt werden</translation>
    </message>
    <message>
        <source>the server&apos;s name is not known</source>
        <translation>der Name des Servers ist unbekannt</translation>
    </message>
    <message>
        <source>the computer is not connected to a network</source>
        <translation>der Rechner ist mit keinem Netzwerk verbunden</translation>
    </message>
    <message>
        <source>the server cannot be reached</source>
        <translation>der Server ist nicht erreichbar</translation>
    </message>
    <message>
        <source>the server&apos;s name could not be looked up</source>
        <translation>der Name des Servers konnte nicht aufgelöst werden</translation>
    </message>
    <message>
        <source>it is not a valid address</source>
        <translation>es ist keine gültige Adresse</translation>
    </message>
    <message>
        <source>addresses of this kind are not opened</source>
        <translation>Adressen dieser Art werden nicht geöffnet</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>the server&apos;s certificate is not valid</source>
        <translation>das Zertifikat des Servers ist ungültig</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>Fehler %1</translation>
    </message>
    <message>
        <source>Cannot open %1</source>
        <translation>%1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>not the Tech Support module</source>
        <translation>nicht das Modul für den technischen Support</translation>
    </message>
</context>
<context>
    <name>quorvel::MergeProgressBar</name>
    <message>
        <source>Merge progress</source>
        <translation>Fortschritt des Zusammenführens</translation>
    </message>
    <message>
        <source>about %1 left</source>
        <translation>noch etwa %1</translation>
    </message>
    <message>
        <source>Checking %1 of %2</source>
        <translation>Prüfung: %1 von %2</translation>
    </message>
</context>
<context>
    <name>quorvel::StartCommandLine</name>
    <message>
        <source>Usage: quorvel [--help] [--version] [DIRECTORY | FILE...]
</source>
        <translation>Aufruf: quorvel [--help] [--version] [ORDNER | DATEI...]
</translation>
    </message>
    <message>
        <source>
Joins text files. Opens the window in DIRECTORY, or in the folder of the
first FILE with every FILE listed there marked; without either, in the
current directory.

  -h, --help     show this help and exit
  --version      show the version and exit

quorvel-merge does the same merge without a window.
</source>
        <translation>
Führt Textdateien zusammen. Öffnet das Fenster im ORDNER oder im Ordner der
ersten DATEI und wählt dort jede angegebene DATEI aus; ohne beides im
aktuellen Ordner.

  -h, --help     diese Hilfe anzeigen und beenden
  --version      die Version anzeigen und beenden

quorvel-merge führt Dateien ebenso ohne Fenster zusammen.
</translation>
    </message>
</context>
<context>
    <name>quorvel::TechSupport</name>
    <message>
        <source>techsupport.htm</source>
        <extracomment>The file of the Tech Support page in this language, where one is shipped beside techsupport.htm; the English page otherwise.</extracomment>
        <translation>techsupport.de.htm</translation>
    </message>
</context>
<context>
    <name>quorvel::frmAbout</name>
    <message>
        <source>The disclaimer below is given in English.</source>
        <translation>Der folgende Haftungsausschluss liegt nur auf Englisch vor.</translation>
    </message>
    <message>
        <source>Quorvel - About</source>
        <translation>Über Quorvel</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Disclaimer</source>
        <translation>Haftungsausschluss</translation>
    </message>
    <message>
        <source>For information about this and other products, please contact %1 at %2.</source>
        <translation>Informationen zu diesem und weiteren Produkten erhalten Sie von %1 unter %2.</translation>
    </message>
    <message>
        <source>If you like this product I will not turn down $5 for my time.</source>
        <translation>Wenn Ihnen das Programm gefällt, freue ich mich über 5 $ für meine Mühe.</translation>
    </message>
    <message>
        <source>You can also send any questions or comments through the tech support form found under the help menu.</source>
        <translation>Fragen und Anmerkungen können Sie auch über das Support-Formular im Hilfe-Menü senden.</translation>
    </message>
    <message>
        <source>Scroll</source>
        <translation>Bildlauf</translation>
    </message>
</context>
<context>
    <name>quorvel::frmBrowser</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>Navigation</translation>
    </message>
    <message>
        <source>More buttons</source>
        <translation>Weitere Knöpfe</translation>
    </message>
    <message>
        <source>Address bar</source>
        <translation>Adressleiste</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Adresse:</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Working...</source>
        <translation>Wird geladen …</translation>
    </message>
    <message>
        <source>it is neither a web address nor the path of a file</source>
        <translation>es ist weder eine Webadresse noch der Pfad einer Datei</translation>
    </message>
    <message>
        <source>Web pages are not opened while Quorvel runs as the administrator</source>
        <translation>Solange Quorvel mit Administratorrechten läuft, werden keine Webseiten geöffnet</translation>
    </message>
</context>
<context>
    <name>quorvel::frmMain</name>
    <message>
        <source>&amp;Text Files (*.txt)</source>
        <translation>&amp;Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>Text files</source>
        <translation>Textdateien</translation>
    </message>
    <message>
        <source>&amp;CSV (*.csv)</source>
        <translation>&amp;CSV (*.csv)</translation>
    </message>
    <message>
        <source>CSV files</source>
        <translation>CSV-Dateien</translation>
    </message>
    <message>
        <source>Ta&amp;b-Separated (*.tsv)</source>
        <translation>Ta&amp;bulatorgetrennt (*.tsv)</translation>
    </message>
    <message>
        <source>Tab-separated files</source>
        <translation>Tabulatorgetrennte Dateien</translation>
    </message>
    <message>
        <source>&amp;Logs (*.log)</source>
        <translation>&amp;Protokolle (*.log)</translation>
    </message>
    <message>
        <source>Log files</source>
        <translation>Protokolldateien</translation>
    </message>
    <message>
        <source>&amp;All Files</source>
        <translation>&amp;Alle Dateien</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über Quorvel</translation>
    </message>
    <message>
        <source>Tech Support</source>
        <translation>Technischer Support</translation>
    </message>
    <message>
        <source>Working &amp;Directory</source>
        <translation>Arbeits&amp;ordner</translation>
    </message>
    <message>
        <source>Directories</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Drives</source>
        <translation>Laufwerke</translation>
    </message>
    <message>
        <source>Total Files:</source>
        <translation>Dateien:</translation>
    </message>
    <message>
        <source>Selected Files:</source>
        <translation>Ausgewählt:</translation>
    </message>
    <message>
        <source>Sele&amp;ct All</source>
        <translation>Alle aus&amp;wählen</translation>
    </message>
    <message>
        <source>&amp;Merge Selected Text Files</source>
        <translation>Auswahl &amp;zusammen­führen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Header Information</source>
        <translation>Kopfzeilen</translation>
    </message>
    <message>
        <source>&amp;Leave header information from all files</source>
        <translation>Kopfzeilen in allen Dateien be&amp;lassen</translation>
    </message>
    <message>
        <source>&amp;Strip header information from all files</source>
        <translation>Kopfzeilen aus allen Dateien &amp;entfernen</translation>
    </message>
    <message>
        <source>Strip header information &amp;after first file</source>
        <translation>Kopfzeilen nach der er&amp;sten Datei entfernen</translation>
    </message>
    <message>
        <source>Number of lines in h&amp;eader</source>
        <translation>Anzahl der &amp;Kopfzeilen</translation>
    </message>
    <message>
        <source>Line Spacing</source>
        <translation>Leerzeilen</translation>
    </message>
    <message>
        <source>&amp;No line spacing between text files</source>
        <translation>Kei&amp;ne Leerzeilen zwischen Textdateien</translation>
    </message>
    <message>
        <source>&amp;Insert line spacing between text files</source>
        <translation>Leerzeilen zwischen Textdateien e&amp;infügen</translation>
    </message>
    <message>
        <source>Number of lines &amp;between text files</source>
        <translation>Leerzeilen &amp;dazwischen</translation>
    </message>
    <message>
        <source>Working</source>
        <translation>In Arbeit</translation>
    </message>
    <message>
        <source>Sho&amp;w</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>O&amp;utput</source>
        <translation>Aus&amp;gabe</translation>
    </message>
    <message>
        <source>Save Merged Files &amp;In...</source>
        <translation>Zusammengeführte Dateien speichern &amp;in …</translation>
    </message>
    <message>
        <source>S&amp;ame Directory</source>
        <translation>Im &amp;selben Ordner</translation>
    </message>
    <message>
        <source>Save Merged Files In</source>
        <translation>Zusammengeführte Dateien speichern in</translation>
    </message>
    <message>
        <source>Merged files are saved in the working directory</source>
        <translation>Zusammengeführte Dateien werden im Arbeitsordner gespeichert</translation>
    </message>
    <message>
        <source>Merged files are saved in %1</source>
        <translation>Zusammengeführte Dateien werden in %1 gespeichert</translation>
    </message>
    <message>
        <source>Are you sure you want to exit the program?</source>
        <translation>Möchten Sie das Programm wirklich beenden?</translation>
    </message>
    <message>
        <source>Exit?</source>
        <translation>Beenden?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>A merge is running. Stop it and exit?</source>
        <translation>Das Zusammenführen läuft noch. Abbrechen und beenden?</translation>
    </message>
    <message>
        <source>&amp;Order</source>
        <translation>&amp;Reihenfolge</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>Nach &amp;oben</translation>
    </message>
    <message>
        <source>Move &amp;Down</source>
        <translation>Nach un&amp;ten</translation>
    </message>
    <message>
        <source>Sort by &amp;Name</source>
        <translation>Nach &amp;Name sortieren</translation>
    </message>
    <message>
        <source>Sort by Date &amp;Modified</source>
        <translation>Nach Änderungs&amp;datum sortieren</translation>
    </message>
    <message>
        <source>Sort by &amp;Size</source>
        <translation>Nach &amp;Größe sortieren</translation>
    </message>
    <message>
        <source>&amp;Reverse Order</source>
        <translation>Reihenfolge &amp;umkehren</translation>
    </message>
    <message>
        <source>The dropped files share no folder but the root of the file system, which is not listed with all its subfolders. Drop files that lie under one folder. Their folders:
%1</source>
        <translation>Die abgelegten Dateien haben keinen gemeinsamen Ordner außer der Wurzel des Dateisystems, und diese wird nicht mit allen Unterordnern aufgelistet. Legen Sie Dateien ab, die unter einem Ordner liegen. Ihre Ordner:
%1</translation>
    </message>
    <message>
        <source>These files are not listed in %1 and stay unmarked:
%2</source>
        <translation>Diese Dateien sind in %1 nicht aufgeführt und werden nicht ausgewählt:
%2</translation>
    </message>
    <message>
        <source>Total Files: %1</source>
        <translation>Dateien: %1</translation>
    </message>
    <message>
        <source>Selected Files: %1</source>
        <translation>Ausgewählt: %1</translation>
    </message>
    <message>
        <source>Finishing...</source>
        <translation>Abschluss …</translation>
    </message>
    <message>
        <source>&amp;Open File</source>
        <translation>&amp;Datei öffnen</translation>
    </message>
    <message>
        <source>Show in &amp;Folder</source>
        <translation>Im &amp;Ordner anzeigen</translation>
    </message>
    <message>
        <source>Merge cancelled</source>
        <translation>Zusammenführen abgebrochen</translation>
    </message>
    <message>
        <source>Include &amp;Subfolders</source>
        <translation>&amp;Unterordner einbeziehen</translation>
    </message>
    <message>
        <source>Put File &amp;Names Before Their Text</source>
        <translation>Datei&amp;namen vor ihren Text setzen</translation>
    </message>
    <message>
        <source>&amp;Line Ends</source>
        <translation>&amp;Zeilenenden</translation>
    </message>
    <message>
        <source>&amp;Windows (CR LF)</source>
        <translation>&amp;Windows (CR LF)</translation>
    </message>
    <message>
        <source>&amp;Unix (LF)</source>
        <translation>&amp;Unix (LF)</translation>
    </message>
    <message>
        <source>Put &amp;File Names Before Their Text</source>
        <translation>Dateinamen &amp;vor ihren Text setzen</translation>
    </message>
    <message>
        <source>The header of %1 differs from the first file&apos;s. Merge anyway?</source>
        <translation>Die Kopfzeilen von %1 weichen von denen der ersten Datei ab. Trotzdem zusammenführen?</translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 und %n weitere</numerusform>
            <numerusform>%1 und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>Selected Files: %1 (1 earlier merge left out)</source>
        <translation>Ausgewählt: %1 (1 frühere Zusammenführung ausgelassen)</translation>
    </message>
    <message>
        <source>Selected Files: %1 (%2 earlier merges left out)</source>
        <translation>Ausgewählt: %1 (%2 frühere Zusammenführungen ausgelassen)</translation>
    </message>
    <message>
        <source>Line %1 of the first file: %2</source>
        <translation>Zeile %1 der ersten Datei: %2</translation>
    </message>
    <message>
        <source>Line %1 of %2: %3</source>
        <translation>Zeile %1 von %2: %3</translation>
    </message>
    <message>
        <source>&amp;Leave These Files Out</source>
        <translation>Diese Dateien &amp;auslassen</translation>
    </message>
    <message>
        <source>&amp;Preview Merged Text</source>
        <translation>Vo&amp;rschau des zusammengeführten Texts</translation>
    </message>
</context>
<context>
    <name>quorvel::frmPreview</name>
    <message>
        <source>Quorvel - Preview</source>
        <translation>Quorvel - Vorschau</translation>
    </message>
    <message>
        <source>Merged text</source>
        <translation>Zusammengeführter Text</translation>
    </message>
</context>
</TS>
