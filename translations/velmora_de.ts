<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Csv</name>
    <message>
        <source>Row %1 is longer than %2 characters.</source>
        <translation>Zeile %1 ist länger als %2 Zeichen.</translation>
    </message>
    <message>
        <source>Row %1 has more than %2 cells.</source>
        <translation>Zeile %1 hat mehr als %2 Zellen.</translation>
    </message>
    <message>
        <source>The file has more than %1 cells.</source>
        <translation>Die Datei hat mehr als %1 Zellen.</translation>
    </message>
    <message>
        <source>The file has more than %1 rows.</source>
        <translation>Die Datei hat mehr als %1 Zeilen.</translation>
    </message>
    <message>
        <source>The file is larger than %1 MB.</source>
        <translation>Die Datei ist größer als %1 MB.</translation>
    </message>
    <message>
        <source>The file cannot be read: %1</source>
        <translation>Die Datei kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The file is not valid UTF-8 text.</source>
        <translation>Die Datei ist kein gültiger UTF-8-Text.</translation>
    </message>
</context>
<context>
    <name>DeleteWithUndo</name>
    <message>
        <source>Deleted.</source>
        <translation>Gelöscht.</translation>
    </message>
</context>
<context>
    <name>DiscardQuestion</name>
    <message>
        <source>Discard changes?</source>
        <translation>Änderungen verwerfen?</translation>
    </message>
    <message>
        <source>What you changed here has not been saved.</source>
        <translation>Was Sie hier geändert haben, ist noch nicht gespeichert.</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Keep editing</source>
        <translation>Weiter bearbeiten</translation>
    </message>
</context>
<context>
    <name>FileIo</name>
    <message>
        <source>No documents folder is known to save %1 in.</source>
        <translation>Es ist kein Dokumentenordner bekannt, in dem %1 gespeichert werden kann.</translation>
    </message>
    <message>
        <source>Cannot create the folder %1.</source>
        <translation>Der Ordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>LibPlcTag</name>
    <message>
        <source>Cannot load the libplctag library %1 (%2). libplctag must be installed to reach the controller.</source>
        <translation>Die libplctag-Bibliothek %1 kann nicht geladen werden (%2). Für den Zugriff auf die Steuerung muss libplctag installiert sein.</translation>
    </message>
    <message>
        <source>The library %1 has no function %2. libplctag must be installed to reach the controller.</source>
        <translation>Der Bibliothek %1 fehlt die Funktion %2. Für den Zugriff auf die Steuerung muss libplctag installiert sein.</translation>
    </message>
</context>
<context>
    <name>ListImport</name>
    <message>
        <source>With this file the list would hold more than %1 entries; nothing was imported.</source>
        <translation>Mit dieser Datei hätte die Liste mehr als %1 Einträge; nichts wurde importiert.</translation>
    </message>
</context>
<context>
    <name>ShareHelper</name>
    <message>
        <source>Neither a mail program nor the file manager could be opened for %1.</source>
        <translation>Für %1 konnte weder ein E-Mail-Programm noch der Dateimanager geöffnet werden.</translation>
    </message>
</context>
<context>
    <name>SheetReader</name>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The file %1 is too large to import.</source>
        <translation>Die Datei %1 ist zu groß für den Import.</translation>
    </message>
</context>
<context>
    <name>XlsxReader</name>
    <message>
        <source>The workbook is too large to read.</source>
        <translation>Die Arbeitsmappe ist zu groß zum Lesen.</translation>
    </message>
    <message>
        <source>The file is not an xlsx workbook (%1).</source>
        <translation>Die Datei ist keine xlsx-Arbeitsmappe (%1).</translation>
    </message>
    <message>
        <source>The file is not an xlsx workbook (it holds nothing).</source>
        <translation>Die Datei ist keine xlsx-Arbeitsmappe (sie ist leer).</translation>
    </message>
    <message>
        <source>The workbook holds too many parts (%1).</source>
        <translation>Die Arbeitsmappe enthält zu viele Teile (%1).</translation>
    </message>
    <message>
        <source>The workbook lacks its part %1.</source>
        <translation>Der Arbeitsmappe fehlt der Teil %1.</translation>
    </message>
    <message>
        <source>The workbook part %1 cannot be opened: %2</source>
        <translation>Der Teil %1 der Arbeitsmappe kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The workbook part %1 is damaged: %2</source>
        <translation>Der Teil %1 der Arbeitsmappe ist beschädigt: %2</translation>
    </message>
    <message>
        <source>elements are nested too deeply</source>
        <translation>Elemente sind zu tief verschachtelt</translation>
    </message>
    <message>
        <source>document type declarations are not allowed</source>
        <translation>Dokumenttyp-Deklarationen sind nicht erlaubt</translation>
    </message>
    <message>
        <source>unknown entity %1</source>
        <translation>unbekannte Entität %1</translation>
    </message>
    <message>
        <source>The workbook part %1 cannot be read at line %2: %3</source>
        <translation>Der Teil %1 der Arbeitsmappe kann in Zeile %2 nicht gelesen werden: %3</translation>
    </message>
    <message>
        <source>The sheet refers to a shared text that does not exist (%1).</source>
        <translation>Das Tabellenblatt verweist auf einen gemeinsamen Text, den es nicht gibt (%1).</translation>
    </message>
    <message>
        <source>The sheet holds an invalid or misplaced cell reference (%1).</source>
        <translation>Das Tabellenblatt enthält einen ungültigen oder falsch platzierten Zellbezug (%1).</translation>
    </message>
    <message>
        <source>The workbook does not say where its first sheet is.</source>
        <translation>Die Arbeitsmappe gibt nicht an, wo ihr erstes Tabellenblatt liegt.</translation>
    </message>
</context>
<context>
    <name>XlsxWriter</name>
    <message>
        <source>Cannot create a temporary folder for the workbook: %1</source>
        <translation>Für die Arbeitsmappe kann kein temporärer Ordner angelegt werden: %1</translation>
    </message>
    <message>
        <source>Cannot create the workbook.</source>
        <translation>Die Arbeitsmappe kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Cannot write row %1, column %2 of the workbook: %3</source>
        <translation>Zeile %1, Spalte %2 der Arbeitsmappe kann nicht geschrieben werden: %3</translation>
    </message>
    <message>
        <source>Cannot write the workbook: %1</source>
        <translation>Die Arbeitsmappe kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>Cannot read the written workbook: %1</source>
        <translation>Die geschriebene Arbeitsmappe kann nicht gelesen werden: %1</translation>
    </message>
</context>
<context>
    <name>velmora::ActionLogScreen</name>
    <message>
        <source>User Action Log</source>
        <translation>Benutzer-Aktionsprotokoll</translation>
    </message>
    <message>
        <source>Clear log</source>
        <translation>Aufzeichnung löschen</translation>
    </message>
    <message>
        <source>No entries yet.</source>
        <translation>Noch keine Einträge.</translation>
    </message>
</context>
<context>
    <name>velmora::AdFooter</name>
    <message>
        <source>Licences, downloads &amp; more</source>
        <translation>Lizenzen, Downloads &amp; mehr</translation>
    </message>
</context>
<context>
    <name>velmora::AddUserDialog</name>
    <message>
        <source>Add user</source>
        <translation>Benutzer anlegen</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>velmora::AddVariableSheet</name>
    <message>
        <source>Track variable</source>
        <translation>Variable verfolgen</translation>
    </message>
    <message>
        <source>Tag name</source>
        <translation>Tag-Name</translation>
    </message>
    <message>
        <source>e.g. Program:TZ010_LA000_Lueftung.AI_Temp</source>
        <translation>z. B. Program:TZ010_LA000_Lueftung.AI_Temp</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Typ:</translation>
    </message>
    <message>
        <source>Integer</source>
        <translation>Ganzzahl</translation>
    </message>
    <message>
        <source>Floating point</source>
        <translation>Gleitkomma</translation>
    </message>
    <message>
        <source>From saved variables:</source>
        <translation>Aus gespeicherten Variablen:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
</context>
<context>
    <name>velmora::AnalogCard</name>
    <message>
        <source>Connect first (set IP &amp; slot under Connection).</source>
        <translation>Zuerst verbinden (IP &amp; Slot unter Verbindung setzen).</translation>
    </message>
</context>
<context>
    <name>velmora::AnalogDialog</name>
    <message>
        <source>Technician</source>
        <translation>Monteur</translation>
    </message>
    <message>
        <source>Analog Signals</source>
        <translation>Analog-Signale</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Bezeichnung</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
</context>
<context>
    <name>velmora::AnalogScreen</name>
    <message>
        <source>Analog Signals</source>
        <translation>Analog-Signale</translation>
    </message>
    <message>
        <source>Add analog signal</source>
        <translation>Analog-Signal hinzufügen</translation>
    </message>
</context>
<context>
    <name>velmora::CableDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Overwrite cable numbers already filled in</source>
        <translation>Bereits gefüllte Kabelnummern überschreiben</translation>
    </message>
    <message>
        <source>Assign cable list</source>
        <translation>Kabelliste zuordnen</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>Datei: %1</translation>
    </message>
    <message>
        <source>Header row (line):</source>
        <translation>Kopfzeile (Zeile):</translation>
    </message>
    <message>
        <source>Cable designation column</source>
        <translation>Spalte Kabelbezeichnung</translation>
    </message>
    <message>
        <source>Remark column (↔ I/O label)</source>
        <translation>Spalte Bemerkung (↔ I/O-Bezeichnung)</translation>
    </message>
    <message>
        <source>Cable number pattern (regex)</source>
        <translation>Kabelnummer-Muster (Regex)</translation>
    </message>
    <message>
        <source>Assign</source>
        <translation>Zuordnen</translation>
    </message>
</context>
<context>
    <name>velmora::CableMatcher</name>
    <message>
        <source>The cable number pattern is not a valid regular expression: %1</source>
        <translation>Das Kabelnummer-Muster ist kein gültiger regulärer Ausdruck: %1</translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation>(leer)</translation>
    </message>
    <message numerus="yes">
        <source>%n cable number(s) assigned</source>
        <translation>
            <numerusform>%n Kabelnummer zugeordnet</numerusform>
            <numerusform>%n Kabelnummern zugeordnet</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cable(s) without a match</source>
        <translation>
            <numerusform>%n Kabel ohne Treffer</numerusform>
            <numerusform>%n Kabel ohne Treffer</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n skipped</source>
        <translation>
            <numerusform>%n übersprungen</numerusform>
            <numerusform>%n übersprungen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>velmora::CardListScreen</name>
    <message>
        <source>No entries yet.</source>
        <translation>Noch keine Einträge.</translation>
    </message>
</context>
<context>
    <name>velmora::ChangePasswordDialog</name>
    <message>
        <source>Change password — %1</source>
        <translation>Passwort ändern — %1</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Neues Passwort</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>velmora::CodeSnippets</name>
    <message>
        <source>Step</source>
        <translation>Schritt</translation>
    </message>
    <message>
        <source>Initial step</source>
        <translation>Initialschritt</translation>
    </message>
    <message>
        <source>Latch</source>
        <translation>Selbsthaltung</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Setzen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Rücksetzen</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Baustein</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>VAR block</source>
        <translation>VAR-Block</translation>
    </message>
</context>
<context>
    <name>velmora::ColourDialog</name>
    <message>
        <source>Pick color</source>
        <translation>Farbe wählen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>velmora::ConnectionScreen</name>
    <message>
        <source>Connection</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Steuerung</translation>
    </message>
    <message>
        <source>Control tag (start = 1 / stop = 0)</source>
        <translation>Steuer-Tag (Start = 1 / Stop = 0)</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Connect to the controller first.</source>
        <translation>Zuerst mit der Steuerung verbinden.</translation>
    </message>
    <message>
        <source>Note: EtherNet/IP cannot switch the physical Run/Program keyswitch. Start/Stop writes this control bit — your PLC program must act on it to start/stop the process.</source>
        <translation>Hinweis: Über EtherNet/IP lässt sich der physische Run/Program-Schlüsselschalter nicht umschalten. Start/Stop schreibt dieses Steuer-Bit — das SPS-Programm muss darauf reagieren, um den Prozess zu starten/stoppen.</translation>
    </message>
    <message>
        <source>Connection Status</source>
        <translation>Verbindungsstatus</translation>
    </message>
    <message>
        <source>Control tag now: %1 (%2)</source>
        <translation>Steuer-Tag aktuell: %1 (%2)</translation>
    </message>
    <message>
        <source>Searching controllers…</source>
        <translation>Suche Steuerungen…</translation>
    </message>
    <message>
        <source>Broadcast search (find controllers)</source>
        <translation>Broadcast-Suche (Steuerungen finden)</translation>
    </message>
    <message numerus="yes">
        <source>%n controller(s) found</source>
        <translation>
            <numerusform>%n Steuerung gefunden</numerusform>
            <numerusform>%n Steuerungen gefunden</numerusform>
        </translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Getrennt</translation>
    </message>
    <message>
        <source>✓ Port %1 reachable!</source>
        <translation>✓ Port %1 erreichbar!</translation>
    </message>
    <message>
        <source>✗ Port %1 blocked (firewall? EtherNet/IP off?)</source>
        <translation>✗ Port %1 blockiert (Firewall? EtherNet/IP aus?)</translation>
    </message>
    <message>
        <source>No controllers found on the network.</source>
        <translation>Keine Steuerungen im Netzwerk gefunden.</translation>
    </message>
    <message>
        <source>Use IP</source>
        <translation>IP übernehmen</translation>
    </message>
    <message>
        <source>IP Address: %1</source>
        <translation>IP-Adresse: %1</translation>
    </message>
    <message>
        <source>Start written (tag = 1)</source>
        <translation>Start geschrieben (Tag = 1)</translation>
    </message>
    <message>
        <source>Stop written (tag = 0)</source>
        <translation>Stop geschrieben (Tag = 0)</translation>
    </message>
</context>
<context>
    <name>velmora::ControllerInfoScreen</name>
    <message>
        <source>Controller info</source>
        <translation>Controller-Info</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Not connected.</source>
        <translation>Nicht verbunden.</translation>
    </message>
    <message>
        <source>Identity</source>
        <translation>Identität</translation>
    </message>
    <message>
        <source>Vendor</source>
        <translation>Hersteller</translation>
    </message>
    <message>
        <source>Firmware revision</source>
        <translation>Firmware-Revision</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Serien-Nr.</translation>
    </message>
    <message>
        <source>Product code</source>
        <translation>Produktcode</translation>
    </message>
    <message>
        <source>Device type</source>
        <translation>Gerätetyp</translation>
    </message>
    <message>
        <source>Configured</source>
        <translation>Konfiguriert</translation>
    </message>
    <message>
        <source>Minor fault</source>
        <translation>Leichter Fehler</translation>
    </message>
    <message>
        <source>Major fault</source>
        <translation>Schwerer Fehler</translation>
    </message>
    <message>
        <source>Connection uptime</source>
        <translation>Verbindungs-Uptime</translation>
    </message>
    <message>
        <source>Latency (round-trip)</source>
        <translation>Latenz (Round-Trip)</translation>
    </message>
    <message>
        <source>Operations OK / failed</source>
        <translation>Operationen OK / Fehler</translation>
    </message>
    <message>
        <source>Failures of the link: no answer in time, no connection, a connection refused or lost.</source>
        <translation>Fehler der Verbindung: keine rechtzeitige Antwort, keine Verbindung, Verbindung abgewiesen oder abgebrochen.</translation>
    </message>
    <message>
        <source>Tag errors</source>
        <translation>Tag-Fehler</translation>
    </message>
    <message>
        <source>Reads and writes of tags the controller does not have, or not with the type or size asked for. The link answered: they do not count as its failures.</source>
        <translation>Lese- und Schreibzugriffe auf Tags, die die Steuerung nicht hat, oder nicht mit dem verlangten Typ oder der verlangten Größe. Die Verbindung hat geantwortet: Sie zählen nicht als ihre Fehler.</translation>
    </message>
    <message>
        <source>Consecutive failures</source>
        <translation>Fehler in Folge</translation>
    </message>
    <message>
        <source>Lifebit</source>
        <translation>Lebensbit</translation>
    </message>
    <message>
        <source>Controller clock</source>
        <translation>SPS-Uhr</translation>
    </message>
    <message>
        <source>WallClock tag (Logix DINT[7]) — optional</source>
        <translation>WallClock-Tag (Logix DINT[7]) — optional</translation>
    </message>
    <message>
        <source>A DINT[7]: year, month, day, hour, min, sec, µs.</source>
        <translation>Ein DINT[7]: Jahr, Monat, Tag, Std, Min, Sek, µs.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Controller time</source>
        <translation>SPS-Zeit</translation>
    </message>
    <message>
        <source>Drift (PC − PLC)</source>
        <translation>Drift (PC − SPS)</translation>
    </message>
    <message>
        <source>Owned</source>
        <translation>Belegt</translation>
    </message>
    <message>
        <source>Health</source>
        <translation>Zustand</translation>
    </message>
</context>
<context>
    <name>velmora::ControllerWrite</name>
    <message>
        <source>Write failed: %1</source>
        <translation>Schreiben fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>%1 — failed: %2</source>
        <translation>%1 — fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>keine Antwort</translation>
    </message>
</context>
<context>
    <name>velmora::CursorControls</name>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Time (HH:mm:ss)</source>
        <translation>Zeit (HH:mm:ss)</translation>
    </message>
    <message>
        <source>Time zoom:</source>
        <translation>Zoom Zeit:</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alles</translation>
    </message>
    <message>
        <source>Cursors off</source>
        <translation>Cursor aus</translation>
    </message>
</context>
<context>
    <name>velmora::CursorEntryDialog</name>
    <message>
        <source>Set cursor</source>
        <translation>Cursor setzen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>velmora::EipService</name>
    <message>
        <source>batch read failed: %1</source>
        <translation>Sammellesen fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>not connected</source>
        <translation>nicht verbunden</translation>
    </message>
    <message>
        <source>no tag name</source>
        <translation>kein Tag-Name</translation>
    </message>
    <message>
        <source>Connection to %1:%2 failed.
• Is the controller at %1 reachable (ping)?
• Is EtherNet/IP port %2 open? (default 44818)
• Detail: %3</source>
        <translation>Verbindung zu %1:%2 fehlgeschlagen.
• Ist die SPS unter %1 erreichbar (ping)?
• EtherNet/IP-Port %2 offen? (Standard 44818)
• Detail: %3</translation>
    </message>
    <message>
        <source>read failed: %1</source>
        <translation>Lesen fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>write failed: %1</source>
        <translation>Schreiben fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>batch read failed</source>
        <translation>Sammellesen fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>velmora::FaultDialog</name>
    <message>
        <source>Faults</source>
        <translation>Störungen</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Bezeichnung</translation>
    </message>
    <message>
        <source>Tag Name</source>
        <translation>Variable / Tag-Name</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Analog limit alarm</source>
        <translation>Analog-Grenzwert-Alarm</translation>
    </message>
    <message>
        <source>Trigger when the REAL value is below min or above max.</source>
        <translation>Auslösen, wenn der REAL-Wert unter Min oder über Max liegt.</translation>
    </message>
    <message>
        <source>Inverted (fault when value = 0)</source>
        <translation>Invertiert (Störung bei Wert = 0)</translation>
    </message>
    <message>
        <source>Active when the value is exactly 0 (e.g. a &quot;healthy&quot; bit that must stay 1).</source>
        <translation>Aktiv, wenn der Wert exakt 0 ist (z. B. ein „Gesund&quot;-Bit, das 1 bleiben muss).</translation>
    </message>
    <message>
        <source>Acknowledge tag (optional)</source>
        <translation>Quittier-Tag (optional)</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>velmora::FaultListModel</name>
    <message>
        <source>(unnamed)</source>
        <translation>(unbenannt)</translation>
    </message>
</context>
<context>
    <name>velmora::FaultReport</name>
    <message>
        <source>Velmora — Faults</source>
        <translation>Velmora — Störungen</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Bezeichnung</translation>
    </message>
    <message>
        <source>Tag Name</source>
        <translation>Variable / Tag-Name</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Ack tag</source>
        <translation>Quittier-Tag</translation>
    </message>
</context>
<context>
    <name>velmora::FaultRowDelegate</name>
    <message>
        <source>Acknowledge</source>
        <translation>Quittieren</translation>
    </message>
    <message>
        <source>Reset (0)</source>
        <translation>Aus (0)</translation>
    </message>
    <message>
        <source>Marked</source>
        <translation>Markiert</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>velmora::FaultsScreen</name>
    <message>
        <source>Faults</source>
        <translation>Störungen</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Add fault</source>
        <translation>Störung hinzufügen</translation>
    </message>
    <message>
        <source>Marked</source>
        <translation>Markiert</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>%1 unknown</source>
        <translation>%1 unbekannt</translation>
    </message>
    <message>
        <source>No entries yet.</source>
        <translation>Noch keine Einträge.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurückgesetzt</translation>
    </message>
    <message>
        <source>Acknowledged</source>
        <translation>Quittiert</translation>
    </message>
    <message>
        <source>The report could not be written.</source>
        <translation>Der Bericht konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Printing failed: %1</source>
        <translation>Drucken fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Exported to:</source>
        <translation>Exportiert nach:</translation>
    </message>
    <message>
        <source>Spreadsheets (*.csv *.xlsx *.xls *.txt)</source>
        <translation>Tabellen (*.csv *.xlsx *.xls *.txt)</translation>
    </message>
    <message numerus="yes">
        <source>Imported %n variable(s).</source>
        <translation>
            <numerusform>%n Variable importiert.</numerusform>
            <numerusform>%n Variablen importiert.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>velmora::FieldChecks</name>
    <message>
        <source>Not in the controller&apos;s tag list</source>
        <translation>Nicht in der Tag-Liste der Steuerung</translation>
    </message>
    <message>
        <source>%1 is an %2 on the controller</source>
        <translation>%1 ist auf der Steuerung ein %2</translation>
    </message>
    <message>
        <source>%1 is a %2 on the controller</source>
        <translation>%1 ist auf der Steuerung ein %2</translation>
    </message>
</context>
<context>
    <name>velmora::FieldRules</name>
    <message>
        <source>Required</source>
        <translation>Pflichtfeld</translation>
    </message>
    <message>
        <source>Enter a number</source>
        <translation>Zahl eingeben</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number</source>
        <translation>„%1“ ist keine Zahl</translation>
    </message>
    <message>
        <source>Enter a whole number</source>
        <translation>Ganze Zahl eingeben</translation>
    </message>
    <message>
        <source>Enter a number from %1 to %2</source>
        <translation>Zahl von %1 bis %2 eingeben</translation>
    </message>
    <message>
        <source>Below %1</source>
        <translation>Kleiner als %1</translation>
    </message>
</context>
<context>
    <name>velmora::ForgotPasswordDialog</name>
    <message>
        <source>Reset with recovery code</source>
        <translation>Mit Wiederherstellungs-Code zurücksetzen</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Recovery code</source>
        <translation>Wiederherstellungs-Code</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Neues Passwort</translation>
    </message>
    <message>
        <source>Password has been reset.</source>
        <translation>Passwort wurde zurückgesetzt.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Wrong recovery code.</source>
        <translation>Falscher Wiederherstellungs-Code.</translation>
    </message>
    <message>
        <source>Recovery code: %1</source>
        <translation>Wiederherstellungs-Code: %1</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Wird geprüft…</translation>
    </message>
    <message>
        <source>Try again in %1 s</source>
        <translation>Erneut versuchen in %1 s</translation>
    </message>
</context>
<context>
    <name>velmora::GraphLegend</name>
    <message>
        <source>(stale)</source>
        <translation>(veraltet)</translation>
    </message>
    <message>
        <source>%1: the last value read, not a current one</source>
        <translation>%1: der zuletzt gelesene Wert, kein aktueller</translation>
    </message>
</context>
<context>
    <name>velmora::GraphsScreen</name>
    <message>
        <source>Graphs</source>
        <translation>Graphen</translation>
    </message>
    <message>
        <source>Export graph</source>
        <translation>Graph exportieren</translation>
    </message>
    <message>
        <source>Import graph</source>
        <translation>Graph importieren</translation>
    </message>
    <message>
        <source>Clear log</source>
        <translation>Aufzeichnung löschen</translation>
    </message>
    <message>
        <source>Stop logging</source>
        <translation>Aufzeichnung stoppen</translation>
    </message>
    <message>
        <source>Start logging</source>
        <translation>Aufzeichnung starten</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Aufzeichnung</translation>
    </message>
    <message>
        <source>No variables to export.</source>
        <translation>Keine Variablen zum Exportieren.</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>Gespeichert</translation>
    </message>
    <message>
        <source>No documents folder to save %1 in.</source>
        <translation>Kein Dokumente-Ordner zum Speichern von %1.</translation>
    </message>
    <message>
        <source>Import failed: %1</source>
        <translation>Import fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Graph imported.</source>
        <translation>Graph importiert.</translation>
    </message>
    <message>
        <source>not connected</source>
        <translation>nicht verbunden</translation>
    </message>
</context>
<context>
    <name>velmora::HmiEditorScreen</name>
    <message>
        <source>Tile size</source>
        <translation>Kachelgröße</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Klein</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Groß</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Add element</source>
        <translation>Element hinzufügen</translation>
    </message>
    <message>
        <source>No elements yet — switch to edit mode and tap + .</source>
        <translation>Noch keine Elemente — Bearbeiten-Modus, dann + .</translation>
    </message>
    <message>
        <source>Run mode</source>
        <translation>Betriebsmodus</translation>
    </message>
    <message>
        <source>Edit mode</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Connect first (set IP &amp; slot under Connection).</source>
        <translation>Zuerst verbinden (IP &amp; Slot unter Verbindung setzen).</translation>
    </message>
    <message>
        <source>Only a programmer may operate this element: it is not released for technicians.</source>
        <translation>Nur ein Programmierer darf dieses Element bedienen: Es ist nicht für Monteure freigegeben.</translation>
    </message>
</context>
<context>
    <name>velmora::HmiElementDialog</name>
    <message>
        <source>Add element</source>
        <translation>Element hinzufügen</translation>
    </message>
    <message>
        <source>Edit element</source>
        <translation>Element bearbeiten</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Data type</source>
        <translation>Datentyp</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Tag yellow</source>
        <translation>Tag gelb</translation>
    </message>
    <message>
        <source>Tag green</source>
        <translation>Tag grün</translation>
    </message>
    <message>
        <source>Integer traffic light: 0 = dark, 1 = red, 2 = yellow, 3 = green</source>
        <translation>Ampel als Ganzzahl: 0 = aus, 1 = rot, 2 = gelb, 3 = grün</translation>
    </message>
    <message>
        <source>ON value</source>
        <translation>EIN-Wert</translation>
    </message>
    <message>
        <source>OFF value</source>
        <translation>AUS-Wert</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Technician may operate</source>
        <translation>Monteur darf bedienen</translation>
    </message>
    <message>
        <source>Tag red</source>
        <translation>Tag rot</translation>
    </message>
    <message>
        <source>Variable / tag</source>
        <translation>Variable / Tag</translation>
    </message>
</context>
<context>
    <name>velmora::HmiScreenList</name>
    <message>
        <source>Add HMI screen</source>
        <translation>HMI-Bild hinzufügen</translation>
    </message>
    <message numerus="yes">
        <source>%n element(s)</source>
        <translation>
            <numerusform>%n Element</numerusform>
            <numerusform>%n Elemente</numerusform>
        </translation>
    </message>
    <message>
        <source>Copy</source>
        <comment>action</comment>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>New HMI screen</source>
        <translation>Neues HMI-Bild</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>HMI screen</source>
        <translation>HMI-Bild</translation>
    </message>
    <message>
        <source>Copy</source>
        <comment>name of a copy</comment>
        <translation>Kopie</translation>
    </message>
</context>
<context>
    <name>velmora::HmiStatusBar</name>
    <message>
        <source>Edit mode — tap to edit, drag to re-arrange.</source>
        <translation>Bearbeiten-Modus — antippen zum Bearbeiten, ziehen zum Verschieben.</translation>
    </message>
    <message>
        <source>Live — values from the controller</source>
        <translation>Live — Werte von der Steuerung</translation>
    </message>
    <message>
        <source>slow path</source>
        <translation>langsamer Pfad</translation>
    </message>
    <message>
        <source>%1 cannot be read</source>
        <translation>%1 nicht lesbar</translation>
    </message>
    <message>
        <source>Connect first (set IP &amp; slot under Connection).</source>
        <translation>Zuerst verbinden (IP &amp; Slot unter Verbindung setzen).</translation>
    </message>
</context>
<context>
    <name>velmora::HmiSymbols</name>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Amber</source>
        <translation>Bernstein</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Türkis</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
</context>
<context>
    <name>velmora::HmiTile</name>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>velmora::HomeScreen</name>
    <message>
        <source>Connection</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>Controller info</source>
        <translation>Controller-Info</translation>
    </message>
    <message>
        <source>Tag Browser</source>
        <translation>Tag-Browser</translation>
    </message>
    <message>
        <source>Hand / Auto Mode</source>
        <translation>Hand / Auto Umschaltung</translation>
    </message>
    <message>
        <source>Analog Signals</source>
        <translation>Analog-Signale</translation>
    </message>
    <message>
        <source>Faults</source>
        <translation>Störungen</translation>
    </message>
    <message>
        <source>Graphs</source>
        <translation>Graphen</translation>
    </message>
    <message>
        <source>Data logging</source>
        <translation>Datenlogging</translation>
    </message>
    <message>
        <source>HVAC Components</source>
        <translation>HKLS / HVAC Komponenten</translation>
    </message>
    <message>
        <source>HVAC Plant Schemas</source>
        <translation>HKLS / HVAC Anlagen Schemas</translation>
    </message>
    <message>
        <source>Logic</source>
        <translation>Logik</translation>
    </message>
    <message>
        <source>Saved Variables</source>
        <translation>Gesicherte Variablen</translation>
    </message>
    <message>
        <source>Distribution Plan</source>
        <translation>Verteilerplan</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Getrennt</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Life Bit</source>
        <translation>Lifebit</translation>
    </message>
</context>
<context>
    <name>velmora::HvacCard</name>
    <message>
        <source>%1  ·  %2  ·  %3  ·  ON / TRUE=%4 / OFF / FALSE=%5</source>
        <translation>%1  ·  %2  ·  %3  ·  EIN / TRUE=%4 / AUS / FALSE=%5</translation>
    </message>
    <message>
        <source>Write ON</source>
        <translation>Schreiben ON</translation>
    </message>
    <message>
        <source>Write OFF</source>
        <translation>Schreiben OFF</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>velmora::HvacDialog</name>
    <message>
        <source>HVAC Components</source>
        <translation>HKLS / HVAC Komponenten</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Bezeichnung</translation>
    </message>
    <message>
        <source>ON / TRUE</source>
        <translation>EIN / TRUE</translation>
    </message>
    <message>
        <source>OFF / FALSE</source>
        <translation>AUS / FALSE</translation>
    </message>
</context>
<context>
    <name>velmora::HvacIcons</name>
    <message>
        <source>Fan</source>
        <translation>Ventilator</translation>
    </message>
    <message>
        <source>Pump</source>
        <translation>Pumpe</translation>
    </message>
    <message>
        <source>Valve</source>
        <translation>Ventil</translation>
    </message>
    <message>
        <source>Heater</source>
        <translation>Heizung</translation>
    </message>
    <message>
        <source>Cooler</source>
        <translation>Kühler</translation>
    </message>
    <message>
        <source>Damper</source>
        <translation>Klappe</translation>
    </message>
</context>
<context>
    <name>velmora::HvacScreen</name>
    <message>
        <source>HVAC Components</source>
        <translation>HKLS / HVAC Komponenten</translation>
    </message>
    <message>
        <source>Connect first (set IP &amp; slot under Connection).</source>
        <translation>Zuerst verbinden (IP &amp; Slot unter Verbindung setzen).</translation>
    </message>
</context>
<context>
    <name>velmora::InitialPasswordsDialog</name>
    <message>
        <source>Initial passwords</source>
        <translation>Erstpasswörter</translation>
    </message>
    <message>
        <source>Velmora has created these accounts with the passwords below. They are shown only this once: note them, sign in and change them under Settings → User Management.</source>
        <translation>Velmora hat diese Konten mit den folgenden Passwörtern angelegt. Sie werden nur dieses eine Mal angezeigt: Notieren Sie sie, melden Sie sich an und ändern Sie sie unter Einstellungen → Benutzerverwaltung.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
</context>
<context>
    <name>velmora::IoCheckStatus</name>
    <message>
        <source>Open</source>
        <translation>Offen</translation>
    </message>
    <message>
        <source>Checked</source>
        <translation>Geprüft</translation>
    </message>
    <message>
        <source>Not present</source>
        <translation>NV</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>Problem</translation>
    </message>
</context>
<context>
    <name>velmora::IoCommentDialog</name>
    <message>
        <source>Comment</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>velmora::IoEditDialog</name>
    <message>
        <source>Technician may switch</source>
        <translation>Monteur darf schalten</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Bezeichnung</translation>
    </message>
    <message>
        <source>Tag Name</source>
        <translation>Variable / Tag-Name</translation>
    </message>
    <message>
        <source>Terminal (→ Plan)</source>
        <translation>Anschluss (→ Plan)</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Data type</source>
        <translation>Datentyp</translation>
    </message>
</context>
<context>
    <name>velmora::IoFileActions</name>
    <message>
        <source>Exported to: %1</source>
        <translation>Exportiert nach: %1</translation>
    </message>
    <message>
        <source>Printing failed: %1</source>
        <translation>Drucken fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>The report could not be written.</source>
        <translation>Der Bericht konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Spreadsheets (*.csv *.xlsx *.xls *.txt)</source>
        <translation>Tabellen (*.csv *.xlsx *.xls *.txt)</translation>
    </message>
    <message numerus="yes">
        <source>Imported %n variable(s).</source>
        <translation>
            <numerusform>%n Variable importiert.</numerusform>
            <numerusform>%n Variablen importiert.</numerusform>
        </translation>
    </message>
    <message>
        <source>Cable lists (*.xlsx *.xls *.csv *.txt)</source>
        <translation>Kabellisten (*.xlsx *.xls *.csv *.txt)</translation>
    </message>
    <message>
        <source>Assign cable list …</source>
        <translation>Kabelliste zuordnen …</translation>
    </message>
    <message>
        <source>The file is empty or cannot be read.</source>
        <translation>Datei leer oder nicht lesbar</translation>
    </message>
</context>
<context>
    <name>velmora::IoFilterBar</name>
    <message>
        <source>Label</source>
        <translation>Bezeichnung</translation>
    </message>
    <message>
        <source>Tag Name</source>
        <translation>Variable / Tag-Name</translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation>Anschluss</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Marked</source>
        <translation>Markiert</translation>
    </message>
    <message>
        <source>Column filters</source>
        <translation>Spaltenfilter</translation>
    </message>
    <message>
        <source>Sort by status</source>
        <translation>Nach Status sortieren</translation>
    </message>
</context>
<context>
    <name>velmora::IoList</name>
    <message>
        <source>Digital Input</source>
        <translation>Digitaler Eingang</translation>
    </message>
    <message>
        <source>Digital Output</source>
        <translation>Digitaler Ausgang</translation>
    </message>
    <message>
        <source>Analog Input</source>
        <translation>Analoger Eingang</translation>
    </message>
    <message>
        <source>Analog Output</source>
        <translation>Analoger Ausgang</translation>
    </message>
    <message>
        <source>Temperature Input</source>
        <translation>Temperatur-Eingang</translation>
    </message>
</context>
<context>
    <name>velmora::IoListScreen</name>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Add I/O point</source>
        <translation>I/O hinzufügen</translation>
    </message>
    <message>
        <source>No I/O points yet. Add them one by one, or import a CSV or Excel list from the CSV / Excel menu above.</source>
        <translation>Noch keine I/O-Punkte. Fügen Sie sie einzeln hinzu oder importieren Sie eine CSV- oder Excel-Liste über das Menü CSV / Excel oben.</translation>
    </message>
    <message>
        <source>No I/O points yet. A programmer adds them, or imports them from a CSV or Excel list.</source>
        <translation>Noch keine I/O-Punkte. Ein Programmierer legt sie an oder importiert sie aus einer CSV- oder Excel-Liste.</translation>
    </message>
    <message>
        <source>Assign cable list …</source>
        <translation>Kabelliste zuordnen …</translation>
    </message>
</context>
<context>
    <name>velmora::IoPhotoDialog</name>
    <message>
        <source>The file cannot be read: %1</source>
        <translation>Die Datei kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The photo is larger than %1 MB.</source>
        <translation>Das Foto ist größer als %1 MB.</translation>
    </message>
    <message>
        <source>No entries yet.</source>
        <translation>Noch keine Einträge.</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Images (*.png *.jpg *.jpeg *.bmp *.gif *.webp)</source>
        <translation>Bilder (*.png *.jpg *.jpeg *.bmp *.gif *.webp)</translation>
    </message>
    <message>
        <source>Show large</source>
        <translation>Groß anzeigen</translation>
    </message>
</context>
<context>
    <name>velmora::IoPhotoView</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>The photo cannot be shown.</source>
        <translation>Das Foto kann nicht angezeigt werden.</translation>
    </message>
</context>
<context>
    <name>velmora::IoReport</name>
    <message>
        <source>Marked</source>
        <translation>Markiert</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Bezeichnung</translation>
    </message>
    <message>
        <source>Tag Name</source>
        <translation>Variable / Tag-Name</translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation>Anschluss</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>Technician</source>
        <translation>Monteur</translation>
    </message>
    <message>
        <source>Photos</source>
        <translation>Fotos</translation>
    </message>
    <message>
        <source>Project: %1</source>
        <translation>Projekt: %1</translation>
    </message>
    <message>
        <source>Date: %1</source>
        <translation>Datum: %1</translation>
    </message>
    <message>
        <source>Printed by: %1</source>
        <translation>Gedruckt von: %1</translation>
    </message>
</context>
<context>
    <name>velmora::IoSearchDialog</name>
    <message>
        <source>Search in I/Os</source>
        <translation>In I/Os suchen</translation>
    </message>
    <message>
        <source>Designation / terminal / AKS</source>
        <translation>Bezeichnung / Anschluss / AKS</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>velmora::IoTableModel</name>
    <message>
        <source>Marked</source>
        <translation>Markiert</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Bezeichnung</translation>
    </message>
    <message>
        <source>Tag Name</source>
        <translation>Variable / Tag-Name</translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation>Anschluss</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Schreiben</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>Photos</source>
        <translation>Fotos</translation>
    </message>
    <message>
        <source>Technician</source>
        <translation>Monteur</translation>
    </message>
    <message>
        <source>Find in schema</source>
        <translation>Im Schema suchen</translation>
    </message>
    <message>
        <source>Find in distribution plan</source>
        <translation>Im Verteilerplan suchen</translation>
    </message>
</context>
<context>
    <name>velmora::KeyValueStore</name>
    <message>
        <source>%1 cannot be renamed.</source>
        <translation>%1 kann nicht umbenannt werden.</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>der Datenträger ist voll</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <translation>die Datei ist schreibgeschützt</translation>
    </message>
    <message>
        <source>its folder does not exist</source>
        <translation>ihr Ordner existiert nicht</translation>
    </message>
    <message>
        <source>its folder is read-only</source>
        <translation>ihr Ordner ist schreibgeschützt</translation>
    </message>
    <message>
        <source>the project file is empty</source>
        <translation>die Projektdatei ist leer</translation>
    </message>
    <message>
        <source>it is the project file itself</source>
        <translation>es ist die Projektdatei selbst</translation>
    </message>
</context>
<context>
    <name>velmora::ListCard</name>
    <message>
        <source>(unnamed)</source>
        <translation>(unbenannt)</translation>
    </message>
</context>
<context>
    <name>velmora::LoggingScreen</name>
    <message>
        <source>Export CSV</source>
        <translation>CSV exportieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>Gespeichert</translation>
    </message>
    <message>
        <source>min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>max</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>avg</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Aufzeichnung läuft</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Gestoppt</translation>
    </message>
    <message>
        <source>samples</source>
        <translation>Messwerte</translation>
    </message>
    <message>
        <source>Data logging</source>
        <translation>Datenlogging</translation>
    </message>
    <message>
        <source>Interval:</source>
        <translation>Intervall:</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Connect first.</source>
        <translation>Zuerst verbinden.</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Tag Name</source>
        <translation>Variable / Tag-Name</translation>
    </message>
    <message>
        <source>No entries yet.</source>
        <translation>Noch keine Einträge.</translation>
    </message>
</context>
<context>
    <name>velmora::LogicBlockDialog</name>
    <message>
        <source>Block</source>
        <translation>Baustein</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Variable / tag</source>
        <translation>Variable / Tag</translation>
    </message>
    <message>
        <source>Preset (e.g. T#5s)</source>
        <translation>Vorgabe (z. B. T#5s)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>velmora::LogicBlocks</name>
    <message>
        <source>NO contact</source>
        <translation>Schließer</translation>
    </message>
    <message>
        <source>NC contact</source>
        <translation>Öffner</translation>
    </message>
    <message>
        <source>Coil</source>
        <translation>Spule</translation>
    </message>
    <message>
        <source>Set coil</source>
        <translation>Spule setzen</translation>
    </message>
    <message>
        <source>Reset coil</source>
        <translation>Spule rücksetzen</translation>
    </message>
    <message>
        <source>On-delay timer</source>
        <translation>Einschaltverzögerung</translation>
    </message>
    <message>
        <source>Off-delay timer</source>
        <translation>Ausschaltverzögerung</translation>
    </message>
    <message>
        <source>Up counter</source>
        <translation>Vorwärtszähler</translation>
    </message>
</context>
<context>
    <name>velmora::LogicDetailScreen</name>
    <message>
        <source>Copy code</source>
        <translation>Code kopieren</translation>
    </message>
    <message>
        <source>Add network</source>
        <translation>Netzwerk hinzufügen</translation>
    </message>
    <message>
        <source>Edit code</source>
        <translation>Code bearbeiten</translation>
    </message>
    <message>
        <source>Insert template</source>
        <translation>Vorlage einfügen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Logic</source>
        <translation>Logik</translation>
    </message>
    <message>
        <source>Diagram view</source>
        <translation>Grafische Ansicht</translation>
    </message>
    <message>
        <source>Text view</source>
        <translation>Textansicht</translation>
    </message>
    <message>
        <source>No networks yet.</source>
        <translation>Noch keine Netzwerke.</translation>
    </message>
    <message>
        <source>No program text yet.</source>
        <translation>Noch kein Programmtext.</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>Network title</source>
        <translation>Netzwerk-Titel</translation>
    </message>
    <message>
        <source>This page no longer exists: the change was not saved. The edited code is on the clipboard.</source>
        <translation>Diese Seite gibt es nicht mehr: die Änderung wurde nicht gespeichert. Der bearbeitete Code liegt in der Zwischenablage.</translation>
    </message>
    <message>
        <source>This page no longer exists: the change was not saved.</source>
        <translation>Diese Seite gibt es nicht mehr: die Änderung wurde nicht gespeichert.</translation>
    </message>
</context>
<context>
    <name>velmora::LogicPageDialog</name>
    <message>
        <source>Edit logic</source>
        <translation>Logik bearbeiten</translation>
    </message>
    <message>
        <source>New logic</source>
        <translation>Neue Logik</translation>
    </message>
    <message>
        <source>Program style</source>
        <translation>Programmierstil</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>velmora::LogicScreen</name>
    <message>
        <source>Logic</source>
        <translation>Logik</translation>
    </message>
    <message>
        <source>Add logic</source>
        <translation>Logik hinzufügen</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Copy</source>
        <comment>action</comment>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy</source>
        <comment>name of a copy</comment>
        <translation>Kopie</translation>
    </message>
</context>
<context>
    <name>velmora::LogicStyle</name>
    <message>
        <source>Structured Text</source>
        <translation>Structured Text</translation>
    </message>
    <message>
        <source>Function Block Diagram</source>
        <translation>Funktionsbausteinsprache</translation>
    </message>
    <message>
        <source>Ladder Diagram</source>
        <translation>Kontaktplan</translation>
    </message>
    <message>
        <source>Continuous Function Chart</source>
        <translation>Continuous Function Chart</translation>
    </message>
    <message>
        <source>Instruction List</source>
        <translation>Anweisungsliste</translation>
    </message>
    <message>
        <source>Sequential Function Chart</source>
        <translation>Ablaufsprache / SFC</translation>
    </message>
</context>
<context>
    <name>velmora::LogicTexts</name>
    <message numerus="yes">
        <source>%n network(s)</source>
        <translation>
            <numerusform>%n Netzwerk</numerusform>
            <numerusform>%n Netzwerke</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n line(s)</source>
        <translation>
            <numerusform>%n Zeile</numerusform>
            <numerusform>%n Zeilen</numerusform>
        </translation>
    </message>
    <message>
        <source>empty</source>
        <translation>leer</translation>
    </message>
    <message>
        <source>no code</source>
        <translation>kein Code</translation>
    </message>
</context>
<context>
    <name>velmora::LoginScreen</name>
    <message>
        <source>Login</source>
        <translation>Anmeldung</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>Forgot password?</source>
        <translation>Passwort vergessen?</translation>
    </message>
    <message>
        <source>Some stored data could not be read and was left untouched: %1</source>
        <translation>Einige gespeicherte Daten konnten nicht gelesen werden und bleiben unverändert erhalten: %1</translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation>Anmeldung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Try again in %1 s</source>
        <translation>Erneut versuchen in %1 s</translation>
    </message>
    <message>
        <source>Signing in…</source>
        <translation>Anmeldung läuft…</translation>
    </message>
</context>
<context>
    <name>velmora::MainWindow</name>
    <message>
        <source>The project file %1 cannot be saved: %2. Save the project as a copy in another place, or quit and lose these changes.</source>
        <translation>Die Projektdatei %1 kann nicht gespeichert werden: %2. Das Projekt als Kopie an einem anderen Ort speichern oder beenden und diese Änderungen verlieren.</translation>
    </message>
    <message>
        <source>Save as…</source>
        <translation>Speichern unter…</translation>
    </message>
    <message>
        <source>Quit anyway</source>
        <translation>Trotzdem beenden</translation>
    </message>
    <message numerus="yes">
        <source>%n change(s) could not be saved</source>
        <translation>
            <numerusform>%n Änderung konnte nicht gespeichert werden</numerusform>
            <numerusform>%n Änderungen konnten nicht gespeichert werden</numerusform>
        </translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
</context>
<context>
    <name>velmora::MarkTextDialog</name>
    <message>
        <source>Comment</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>Enter text…</source>
        <translation>Text eingeben…</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>velmora::MarkToolbar</name>
    <message>
        <source>View</source>
        <translation>Ansehen</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Copy region</source>
        <translation>Bereich kopieren</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Pick color</source>
        <translation>Farbe wählen</translation>
    </message>
    <message>
        <source>Delete selected</source>
        <translation>Auswahl löschen</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Clear marks</source>
        <translation>Markierungen löschen</translation>
    </message>
    <message>
        <source>Remove all marks on all pages?</source>
        <translation>Alle Markierungen auf allen Seiten entfernen?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>velmora::ModeCard</name>
    <message>
        <source>Tag Name: %1  ·  %2</source>
        <translation>Variable / Tag-Name: %1  ·  %2</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>velmora::ModeDialog</name>
    <message>
        <source>Add mode</source>
        <translation>Modus hinzufügen</translation>
    </message>
    <message>
        <source>Technician: Write</source>
        <translation>Monteur: Schreiben</translation>
    </message>
    <message>
        <source>Hand / Auto Mode</source>
        <translation>Hand / Auto Umschaltung</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Bezeichnung</translation>
    </message>
    <message>
        <source>Modes</source>
        <translation>Modi</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>velmora::ModeScreen</name>
    <message>
        <source>Hand / Auto Mode</source>
        <translation>Hand / Auto Umschaltung</translation>
    </message>
    <message>
        <source>Add switch</source>
        <translation>Umschaltung hinzufügen</translation>
    </message>
</context>
<context>
    <name>velmora::NameDialog</name>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>velmora::NetworkCard</name>
    <message>
        <source>Network %1</source>
        <translation>Netzwerk %1</translation>
    </message>
    <message>
        <source>Add parallel branch</source>
        <translation>Parallelzweig</translation>
    </message>
    <message>
        <source>Network title</source>
        <translation>Netzwerk-Titel</translation>
    </message>
</context>
<context>
    <name>velmora::NotYetScreen</name>
    <message>
        <source>This screen is not part of this build yet.</source>
        <translation>Dieser Bildschirm ist in diesem Build noch nicht enthalten.</translation>
    </message>
</context>
<context>
    <name>velmora::NumberText</name>
    <message>
        <source>&quot;%1&quot; is not a number</source>
        <translation>„%1“ ist keine Zahl</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is ambiguous: the comma may separate thousands or decimals; write the number without thousands separators and with a decimal point</source>
        <translation>„%1“ ist mehrdeutig: das Komma kann Tausender oder Dezimalstellen trennen; schreiben Sie die Zahl ohne Tausendertrennzeichen und mit Dezimalpunkt</translation>
    </message>
</context>
<context>
    <name>velmora::PageDialog</name>
    <message>
        <source>Go to page</source>
        <translation>Zu Seite springen</translation>
    </message>
    <message>
        <source>Page (1–%1)</source>
        <translation>Seite (1–%1)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>velmora::PanelDialog</name>
    <message>
        <source>Tag Name</source>
        <translation>Variable / Tag-Name</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>velmora::PanelScreen</name>
    <message>
        <source>No entries yet.</source>
        <translation>Noch keine Einträge.</translation>
    </message>
</context>
<context>
    <name>velmora::PdfView</name>
    <message>
        <source>The file %1 does not exist.</source>
        <translation>Die Datei %1 existiert nicht.</translation>
    </message>
    <message>
        <source>The file %1 cannot be read.</source>
        <translation>Die Datei %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The file %1 is not a readable PDF document.</source>
        <translation>Die Datei %1 ist kein lesbares PDF-Dokument.</translation>
    </message>
    <message>
        <source>The file %1 is protected by a password.</source>
        <translation>Die Datei %1 ist durch ein Passwort geschützt.</translation>
    </message>
    <message>
        <source>The file %1 has no pages.</source>
        <translation>Die Datei %1 hat keine Seiten.</translation>
    </message>
</context>
<context>
    <name>velmora::PersistentFilterField</name>
    <message>
        <source>Clear</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>velmora::PlanOutput</name>
    <message>
        <source>The PDF cannot be written.</source>
        <translation>Die PDF-Datei kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The PDF cannot be written: %1</source>
        <translation>Die PDF-Datei kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>The document %1 cannot be opened.</source>
        <translation>Das Dokument %1 kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>An image on page %1 cannot be read.</source>
        <translation>Ein Bild auf Seite %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>No page of %1 can be rendered.</source>
        <translation>Keine Seite von %1 kann dargestellt werden.</translation>
    </message>
    <message>
        <source>The file %1 cannot be written: %2</source>
        <translation>Die Datei %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The document %1 has none of the chosen pages.</source>
        <translation>Das Dokument %1 hat keine der gewählten Seiten.</translation>
    </message>
</context>
<context>
    <name>velmora::PlanScreen</name>
    <message>
        <source>The document cannot be opened: %1</source>
        <translation>Das Dokument kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>Distribution Plan</source>
        <translation>Verteilerplan</translation>
    </message>
    <message>
        <source>No schema loaded</source>
        <translation>Kein Schema geladen</translation>
    </message>
    <message>
        <source>No distribution plan loaded</source>
        <translation>Kein Verteilerplan geladen</translation>
    </message>
    <message>
        <source>Load PDF</source>
        <translation>PDF laden</translation>
    </message>
    <message>
        <source>Search designation…</source>
        <translation>Bezeichnung suchen…</translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation>Voriger Treffer</translation>
    </message>
    <message>
        <source>Next match</source>
        <translation>Nächster Treffer</translation>
    </message>
    <message>
        <source>Load another PDF</source>
        <translation>Anderes PDF laden</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Vorige Seite</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>%1 entfernen</translation>
    </message>
    <message>
        <source>Page %1 / %2</source>
        <translation>Seite %1 / %2</translation>
    </message>
    <message>
        <source>PDF documents (*.pdf)</source>
        <translation>PDF-Dokumente (*.pdf)</translation>
    </message>
    <message>
        <source>The PDF could not be added: %1</source>
        <translation>Das PDF konnte nicht hinzugefügt werden: %1</translation>
    </message>
    <message>
        <source>Found in &quot;%1&quot;</source>
        <translation>Gefunden in „%1“</translation>
    </message>
    <message>
        <source>No match for &quot;%1&quot;</source>
        <translation>Kein Treffer für „%1“</translation>
    </message>
    <message>
        <source>Region copied — tap to paste.</source>
        <translation>Bereich kopiert — zum Einfügen tippen.</translation>
    </message>
    <message>
        <source>Printing…</source>
        <translation>Drucke…</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Exporting…</source>
        <translation>Exportiere…</translation>
    </message>
    <message>
        <source>Export PDF</source>
        <translation>PDF exportieren</translation>
    </message>
    <message>
        <source>Printing failed: %1</source>
        <translation>Drucken fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Save marked PDF</source>
        <translation>Markiertes PDF speichern</translation>
    </message>
    <message>
        <source>Saved: %1</source>
        <translation>Gespeichert: %1</translation>
    </message>
    <message>
        <source>Export failed: %1</source>
        <translation>Export fehlgeschlagen: %1</translation>
    </message>
</context>
<context>
    <name>velmora::PlanService</name>
    <message>
        <source>The folder %1 cannot be made.</source>
        <translation>Der Ordner %1 kann nicht angelegt werden.</translation>
    </message>
</context>
<context>
    <name>velmora::PlanSymbol</name>
    <message>
        <source>Terminal</source>
        <translation>Klemme</translation>
    </message>
    <message>
        <source>Junction</source>
        <translation>Verbindungspunkt</translation>
    </message>
    <message>
        <source>Motor (M)</source>
        <translation>Motor (M)</translation>
    </message>
    <message>
        <source>Contactor / relay coil</source>
        <translation>Schütz / Relais-Spule</translation>
    </message>
    <message>
        <source>Make contact (NO)</source>
        <translation>Schließer (NO)</translation>
    </message>
    <message>
        <source>Break contact (NC)</source>
        <translation>Öffner (NC)</translation>
    </message>
    <message>
        <source>Fuse</source>
        <translation>Sicherung</translation>
    </message>
    <message>
        <source>Circuit breaker</source>
        <translation>Leitungsschutzschalter</translation>
    </message>
    <message>
        <source>Sensor (B)</source>
        <translation>Geber / Messung (B)</translation>
    </message>
    <message>
        <source>Indicator lamp</source>
        <translation>Meldeleuchte</translation>
    </message>
    <message>
        <source>Earth / PE</source>
        <translation>Erde / PE</translation>
    </message>
    <message>
        <source>Push button</source>
        <translation>Taster</translation>
    </message>
    <message>
        <source>Module / PLC card</source>
        <translation>Baugruppe / SPS-Karte</translation>
    </message>
    <message>
        <source>Transformer</source>
        <translation>Trafo</translation>
    </message>
</context>
<context>
    <name>velmora::PlantTemplates</name>
    <message>
        <source>Ventilation</source>
        <translation>Lüftung</translation>
    </message>
    <message>
        <source>Heating circuit</source>
        <translation>Heizkreis</translation>
    </message>
    <message>
        <source>Cooling circuit</source>
        <translation>Kältekreis</translation>
    </message>
    <message>
        <source>Heat pump</source>
        <translation>Wärmepumpe</translation>
    </message>
    <message>
        <source>Buffer tank</source>
        <translation>Pufferspeicher</translation>
    </message>
    <message>
        <source>Air conditioning</source>
        <translation>Klimaanlage</translation>
    </message>
    <message>
        <source>Fancoil</source>
        <translation>Fancoil</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Sonstige</translation>
    </message>
</context>
<context>
    <name>velmora::PlcStatus</name>
    <message>
        <source>still in progress</source>
        <translation>noch in Arbeit</translation>
    </message>
    <message>
        <source>aborted</source>
        <translation>abgebrochen</translation>
    </message>
    <message>
        <source>bad attributes</source>
        <translation>ungültige Attribute</translation>
    </message>
    <message>
        <source>no connection to the controller</source>
        <translation>keine Verbindung zur Steuerung</translation>
    </message>
    <message>
        <source>the controller&apos;s answer cannot be read</source>
        <translation>die Antwort der Steuerung ist nicht lesbar</translation>
    </message>
    <message>
        <source>bad parameter</source>
        <translation>ungültiger Parameter</translation>
    </message>
    <message>
        <source>the controller refused</source>
        <translation>die Steuerung hat abgelehnt</translation>
    </message>
    <message>
        <source>tag cannot be created</source>
        <translation>Tag kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>not allowed</source>
        <translation>nicht erlaubt</translation>
    </message>
    <message>
        <source>tag not found</source>
        <translation>Tag nicht gefunden</translation>
    </message>
    <message>
        <source>no data</source>
        <translation>keine Daten</translation>
    </message>
    <message>
        <source>index out of bounds</source>
        <translation>Index außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>no answer in time</source>
        <translation>keine Antwort in der Zeit</translation>
    </message>
    <message>
        <source>too large</source>
        <translation>zu groß</translation>
    </message>
    <message>
        <source>too small</source>
        <translation>zu klein</translation>
    </message>
    <message>
        <source>not supported</source>
        <translation>nicht unterstützt</translation>
    </message>
    <message>
        <source>tag busy</source>
        <translation>Tag belegt</translation>
    </message>
</context>
<context>
    <name>velmora::PlcWorker</name>
    <message>
        <source>no answer within %1 s</source>
        <translation>keine Antwort innerhalb von %1 s</translation>
    </message>
</context>
<context>
    <name>velmora::PrintHelper</name>
    <message>
        <source>The document cannot be read.</source>
        <translation>Das Dokument kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Page %1 cannot be rendered.</source>
        <translation>Seite %1 kann nicht dargestellt werden.</translation>
    </message>
    <message>
        <source>The printer cannot be used.</source>
        <translation>Der Drucker kann nicht verwendet werden.</translation>
    </message>
    <message>
        <source>Printing…</source>
        <translation>Drucke…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>velmora::PrintRangeDialog</name>
    <message>
        <source>Current page (%1)</source>
        <translation>Aktuelle Seite (%1)</translation>
    </message>
    <message>
        <source>Selected pages</source>
        <translation>Ausgewählte Seiten</translation>
    </message>
    <message>
        <source>All pages (%1)</source>
        <translation>Alle Seiten (%1)</translation>
    </message>
    <message>
        <source>Print range</source>
        <translation>Druckbereich</translation>
    </message>
    <message>
        <source>Pages (e.g. 1,3,5-8)</source>
        <translation>Seiten (z. B. 1,3,5-8)</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>velmora::ProjectCopy</name>
    <message>
        <source>Save the project as</source>
        <translation>Projekt speichern unter</translation>
    </message>
    <message>
        <source>Velmora project (*.sqlite3)</source>
        <translation>Velmora-Projekt (*.sqlite3)</translation>
    </message>
    <message>
        <source>Saved: %1</source>
        <translation>Gespeichert: %1</translation>
    </message>
    <message>
        <source>The project could not be saved to %1: %2</source>
        <translation>Das Projekt konnte nicht unter %1 gespeichert werden: %2</translation>
    </message>
</context>
<context>
    <name>velmora::ReadFailure</name>
    <message>
        <source>cannot read</source>
        <translation>nicht lesbar</translation>
    </message>
    <message>
        <source>Cannot read %1</source>
        <translation>%1 nicht lesbar</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 nicht lesbar: %2</translation>
    </message>
</context>
<context>
    <name>velmora::RecoveryCodeDialog</name>
    <message>
        <source>Recovery code — %1</source>
        <translation>Wiederherstellungs-Code — %1</translation>
    </message>
    <message>
        <source>Your recovery code is shown below. Save it — it will NOT be shown again. With this code the user can reset their password.</source>
        <translation>Dein Wiederherstellungs-Code wird unten angezeigt. Sicher speichern — er wird NICHT erneut angezeigt. Damit kann der Benutzer sein Passwort selbst zurücksetzen.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
</context>
<context>
    <name>velmora::ReportWriter</name>
    <message>
        <source>The report cannot be written.</source>
        <translation>Der Bericht kann nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>velmora::SavedVarDialog</name>
    <message>
        <source>Technician: Write</source>
        <translation>Monteur: Schreiben</translation>
    </message>
    <message>
        <source>Saved Variables</source>
        <translation>Gesicherte Variablen</translation>
    </message>
</context>
<context>
    <name>velmora::SavedVarRow</name>
    <message>
        <source>Read</source>
        <translation>Lesen</translation>
    </message>
</context>
<context>
    <name>velmora::SavedVarsReport</name>
    <message>
        <source>Velmora — Saved Variables</source>
        <translation>Velmora — Gesicherte Variablen</translation>
    </message>
    <message>
        <source>Tag Name</source>
        <translation>Variable / Tag-Name</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Technician</source>
        <translation>Monteur</translation>
    </message>
</context>
<context>
    <name>velmora::SavedVarsScreen</name>
    <message>
        <source>Saved Variables</source>
        <translation>Gesicherte Variablen</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Printing failed: %1</source>
        <translation>Drucken fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>The report could not be written.</source>
        <translation>Der Bericht konnte nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>velmora::ScaffoldShell</name>
    <message>
        <source>Programmer</source>
        <translation>Programmierer</translation>
    </message>
    <message>
        <source>Technician</source>
        <translation>Monteur</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>User: %1 (%2)</source>
        <translation>Benutzer: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>velmora::SchemaComponentDialog</name>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Add component</source>
        <translation>Komponente hinzufügen</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Bezeichnung</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Variable bindings</source>
        <translation>Variablen-Verknüpfungen</translation>
    </message>
    <message>
        <source>Operation (BOOL)</source>
        <translation>Betrieb (BOOL)</translation>
    </message>
    <message>
        <source>Fault (BOOL)</source>
        <translation>Störung (BOOL)</translation>
    </message>
    <message>
        <source>Setpoint (REAL)</source>
        <translation>Sollwert (REAL)</translation>
    </message>
    <message>
        <source>Actual value (REAL)</source>
        <translation>Istwert (REAL)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Edit component</source>
        <translation>Komponente bearbeiten</translation>
    </message>
    <message>
        <source>Component</source>
        <translation>Komponente</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>velmora::SchemaEditorScreen</name>
    <message>
        <source>Add component</source>
        <translation>Komponente hinzufügen</translation>
    </message>
    <message>
        <source>Schema name</source>
        <translation>Schema-Name</translation>
    </message>
    <message>
        <source>This schema no longer exists: the change was not saved.</source>
        <translation>Dieses Schema gibt es nicht mehr: die Änderung wurde nicht gespeichert.</translation>
    </message>
</context>
<context>
    <name>velmora::SchemaKind</name>
    <message>
        <source>Fan</source>
        <translation>Ventilator</translation>
    </message>
    <message>
        <source>Rotary heat exchanger</source>
        <translation>Rotationswärmetauscher</translation>
    </message>
    <message>
        <source>Damper</source>
        <translation>Klappe</translation>
    </message>
    <message>
        <source>Heating coil</source>
        <translation>Heizregister</translation>
    </message>
    <message>
        <source>Cooling coil</source>
        <translation>Kühlregister</translation>
    </message>
    <message>
        <source>Pump</source>
        <translation>Pumpe</translation>
    </message>
    <message>
        <source>Control valve</source>
        <translation>Regelventil</translation>
    </message>
    <message>
        <source>Temperature sensor</source>
        <translation>Temperaturfühler</translation>
    </message>
    <message>
        <source>Heat pump</source>
        <translation>Wärmepumpe</translation>
    </message>
    <message>
        <source>Buffer tank</source>
        <translation>Pufferspeicher</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Fancoil</source>
        <translation>Fancoil</translation>
    </message>
    <message>
        <source>Boiler</source>
        <translation>Heizkessel</translation>
    </message>
    <message>
        <source>Chiller</source>
        <translation>Kältemaschine</translation>
    </message>
</context>
<context>
    <name>velmora::SchemaNameDialog</name>
    <message>
        <source>Schema name</source>
        <translation>Schema-Name</translation>
    </message>
    <message>
        <source>Plant type</source>
        <translation>Anlagentyp</translation>
    </message>
</context>
<context>
    <name>velmora::SchemaSymbol</name>
    <message>
        <source>2-way valve</source>
        <translation>2-Wege-Ventil</translation>
    </message>
    <message>
        <source>Control valve (actuator)</source>
        <translation>Regelventil (Stellantrieb)</translation>
    </message>
    <message>
        <source>3-way control valve</source>
        <translation>3-Wege-Regelventil</translation>
    </message>
    <message>
        <source>Ball valve</source>
        <translation>Kugelhahn</translation>
    </message>
    <message>
        <source>Shut-off damper</source>
        <translation>Absperrklappe</translation>
    </message>
    <message>
        <source>Check valve</source>
        <translation>Rückschlagklappe</translation>
    </message>
    <message>
        <source>Strainer</source>
        <translation>Schmutzfänger</translation>
    </message>
    <message>
        <source>Safety valve</source>
        <translation>Sicherheitsventil</translation>
    </message>
    <message>
        <source>Balancing valve</source>
        <translation>Strangregulierventil</translation>
    </message>
    <message>
        <source>Single pump</source>
        <translation>Einzelpumpe</translation>
    </message>
    <message>
        <source>Twin pump</source>
        <translation>Doppelpumpe</translation>
    </message>
    <message>
        <source>Pressure gauge</source>
        <translation>Manometer</translation>
    </message>
    <message>
        <source>Thermometer</source>
        <translation>Thermometer</translation>
    </message>
    <message>
        <source>Temperature sensor</source>
        <translation>Temperaturfühler</translation>
    </message>
    <message>
        <source>Pressure sensor</source>
        <translation>Druckfühler</translation>
    </message>
    <message>
        <source>Heating coil</source>
        <translation>Heizregister</translation>
    </message>
    <message>
        <source>Cooling coil</source>
        <translation>Kühlregister</translation>
    </message>
    <message>
        <source>Fan</source>
        <translation>Ventilator</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Rotary heat exchanger</source>
        <translation>WRG / Rotationstauscher</translation>
    </message>
    <message>
        <source>Air vent</source>
        <translation>Entlüftung</translation>
    </message>
    <message>
        <source>Drain</source>
        <translation>Entleerung</translation>
    </message>
</context>
<context>
    <name>velmora::SchemasScreen</name>
    <message>
        <source>HVAC Plant Schemas</source>
        <translation>HKLS / HVAC Anlagen Schemas</translation>
    </message>
    <message>
        <source>Add schema</source>
        <translation>Schema hinzufügen</translation>
    </message>
    <message numerus="yes">
        <source>%1  ·  %n component(s)</source>
        <translation>
            <numerusform>%1  ·  %n Komponente</numerusform>
            <numerusform>%1  ·  %n Komponenten</numerusform>
        </translation>
    </message>
    <message>
        <source>Copy schema</source>
        <translation>Schema kopieren</translation>
    </message>
</context>
<context>
    <name>velmora::SettingsScreen</name>
    <message>
        <source>About &amp; Legal</source>
        <translation>Über &amp; Rechtliches</translation>
    </message>
    <message>
        <source>Connection set to %1 · Slot (CPU) %2</source>
        <translation>Verbindung gesetzt auf %1 · Slot (CPU) %2</translation>
    </message>
    <message>
        <source>Duration: %1</source>
        <translation>Dauer: %1</translation>
    </message>
    <message>
        <source>  ·  Last connected: %1</source>
        <translation>  ·  Zuletzt verbunden: %1</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>Display size</source>
        <translation>Darstellungsgröße</translation>
    </message>
    <message>
        <source>Text and symbols</source>
        <translation>Text &amp; Symbole</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Groß</translation>
    </message>
    <message>
        <source>Larger</source>
        <translation>Größer</translation>
    </message>
    <message>
        <source>Extra large</source>
        <translation>Sehr groß</translation>
    </message>
    <message>
        <source>HMI refresh rate</source>
        <translation>HMI-Aktualisierung</translation>
    </message>
    <message>
        <source>How often tiles are refreshed</source>
        <translation>Wie oft die Kacheln aktualisiert werden</translation>
    </message>
    <message>
        <source>Background cache</source>
        <translation>Hintergrund-Cache</translation>
    </message>
    <message>
        <source>Keeps values pre-fetched — much faster over WLAN. Turn off if the controller is heavily loaded.</source>
        <translation>Hält Werte vorab bereit — über WLAN deutlich schneller. Ausschalten, wenn die Steuerung stark ausgelastet ist.</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>User Management</source>
        <translation>Benutzerverwaltung</translation>
    </message>
    <message>
        <source>View user action log</source>
        <translation>Benutzer-Aktionen anzeigen</translation>
    </message>
    <message>
        <source>Previous Connections</source>
        <translation>Vergangene Verbindungen</translation>
    </message>
    <message>
        <source>Clear connection history</source>
        <translation>Verbindungen löschen</translation>
    </message>
    <message>
        <source>No entries yet.</source>
        <translation>Noch keine Einträge.</translation>
    </message>
</context>
<context>
    <name>velmora::SimulationScreen</name>
    <message>
        <source>Test variable</source>
        <translation>Test-Variable</translation>
    </message>
    <message>
        <source>Tag Name</source>
        <translation>Variable / Tag-Name</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Lesen</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Schreiben</translation>
    </message>
    <message>
        <source>Switch dummy symbols safely — nothing is written to a real PLC.</source>
        <translation>Dummy-Symbole sicher schalten — es wird nichts an eine echte SPS gesendet.</translation>
    </message>
    <message>
        <source>Connect first (set IP &amp; slot under Connection).</source>
        <translation>Zuerst verbinden (IP &amp; Slot unter Verbindung setzen).</translation>
    </message>
</context>
<context>
    <name>velmora::StoreAlert</name>
    <message>
        <source>The project file %1 cannot be read (%2). It is left untouched, and nothing you change is saved until it is kept aside.</source>
        <translation>Die Projektdatei %1 kann nicht gelesen werden (%2). Sie bleibt unverändert, und Änderungen werden erst gespeichert, wenn sie beiseitegelegt ist.</translation>
    </message>
    <message>
        <source>Keep it aside and start empty</source>
        <translation>Beiseitelegen und leer beginnen</translation>
    </message>
    <message>
        <source>Try again now</source>
        <translation>Jetzt erneut versuchen</translation>
    </message>
    <message>
        <source>The damaged file could not be kept aside: %1</source>
        <translation>Die beschädigte Datei konnte nicht beiseitegelegt werden: %1</translation>
    </message>
    <message>
        <source>The damaged file was kept as %1. Velmora now saves to a new, empty project file.</source>
        <translation>Die beschädigte Datei wurde als %1 aufbewahrt. Velmora speichert jetzt in eine neue, leere Projektdatei.</translation>
    </message>
    <message>
        <source>The project file %1 cannot be written: %2. Changes are kept and tried again every few seconds; do not close Velmora until this message is gone, or save them as a copy.</source>
        <translation>Die Projektdatei %1 kann nicht geschrieben werden: %2. Änderungen bleiben erhalten und werden alle paar Sekunden erneut versucht; Velmora erst schließen, wenn diese Meldung verschwunden ist, oder sie als Kopie speichern.</translation>
    </message>
    <message>
        <source>Save as…</source>
        <translation>Speichern unter…</translation>
    </message>
</context>
<context>
    <name>velmora::SymbolChooser</name>
    <message>
        <source>Choose symbol</source>
        <translation>Symbol wählen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>velmora::TagAddAsDialog</name>
    <message>
        <source>Add as…</source>
        <translation>Hinzufügen als…</translation>
    </message>
    <message>
        <source>Hand / Auto switch</source>
        <translation>Hand / Auto Umschaltung</translation>
    </message>
    <message>
        <source>Analog signal</source>
        <translation>Analog-Signal</translation>
    </message>
    <message>
        <source>HVAC component</source>
        <translation>HKLS-Komponente</translation>
    </message>
    <message>
        <source>Saved variable</source>
        <translation>Gesicherte Variable</translation>
    </message>
</context>
<context>
    <name>velmora::TagBrowserScreen</name>
    <message>
        <source>Tag Browser</source>
        <translation>Tag-Browser</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Load tags</source>
        <translation>Tags laden</translation>
    </message>
    <message>
        <source>Browsing reads @tags from a Logix controller (ControlLogix / CompactLogix). Other PLCs do not support this.</source>
        <translation>Browsen liest @tags von einer Logix-Steuerung (ControlLogix / CompactLogix). Andere SPS unterstützen das nicht.</translation>
    </message>
    <message>
        <source>Connect first (set IP &amp; slot under Connection).</source>
        <translation>Zuerst verbinden (IP &amp; Slot unter Verbindung setzen).</translation>
    </message>
    <message>
        <source>Print filtered (%1)</source>
        <translation>Gefilterte drucken (%1)</translation>
    </message>
    <message>
        <source>Print all (%1)</source>
        <translation>Alle drucken (%1)</translation>
    </message>
    <message>
        <source>Browse failed (controller did not respond or does not support tag listing).</source>
        <translation>Browsen fehlgeschlagen (Steuerung antwortet nicht oder unterstützt das nicht).</translation>
    </message>
    <message numerus="yes">
        <source>%n tag(s) loaded.</source>
        <translation>
            <numerusform>%n Tag geladen.</numerusform>
            <numerusform>%n Tags geladen.</numerusform>
        </translation>
    </message>
    <message>
        <source>The report could not be written.</source>
        <translation>Der Bericht konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Printing failed: %1</source>
        <translation>Drucken fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Read all shown tags</source>
        <translation>Alle angezeigten Tags lesen</translation>
    </message>
    <message>
        <source>Searching the controller and all programs … (usually only a few seconds)</source>
        <translation>Durchsuche Steuerung und alle Programme … (meist nur wenige Sekunden)</translation>
    </message>
    <message>
        <source>No tag list read yet.</source>
        <translation>Noch keine Tag-Liste gelesen.</translation>
    </message>
    <message>
        <source>No tag list read yet. A programmer reads it from the controller.</source>
        <translation>Noch keine Tag-Liste gelesen. Ein Programmierer liest sie aus der Steuerung.</translation>
    </message>
    <message>
        <source>Read the tag list</source>
        <translation>Tag-Liste lesen</translation>
    </message>
</context>
<context>
    <name>velmora::TagCodec</name>
    <message>
        <source>the tag holds %1 bytes; an %2 needs %3</source>
        <translation>das Tag hat %1 Bytes; %2 braucht %3</translation>
    </message>
    <message>
        <source>the tag holds %1 bytes; a %2 needs %3</source>
        <translation>das Tag hat %1 Bytes; %2 braucht %3</translation>
    </message>
    <message>
        <source>the tag holds %1 bytes (a structure or a string), not one number</source>
        <translation>das Tag hat %1 Bytes (eine Struktur oder ein String), keine einzelne Zahl</translation>
    </message>
    <message>
        <source>the library could not give the value (status %1)</source>
        <translation>die Bibliothek konnte den Wert nicht liefern (Status %1)</translation>
    </message>
    <message>
        <source>the library did not take the value (status %1)</source>
        <translation>die Bibliothek hat den Wert nicht übernommen (Status %1)</translation>
    </message>
</context>
<context>
    <name>velmora::TagDescriptionDialog</name>
    <message>
        <source>Edit description</source>
        <translation>Beschreibung bearbeiten</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Note: PLC tag comments are not transmitted over EtherNet/IP (they live in the Studio 5000 project). Descriptions entered here are stored locally.</source>
        <translation>Hinweis: SPS-Tag-Kommentare werden nicht über EtherNet/IP übertragen (sie liegen im Studio-5000-Projekt). Hier gepflegte Beschreibungen werden lokal gespeichert.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>velmora::TagName</name>
    <message>
        <source>the name holds &quot;&amp;&quot;, &quot;=&quot; or a control character, which a tag name cannot</source>
        <translation>der Name enthält „&amp;“, „=“ oder ein Steuerzeichen, was ein Tag-Name nicht darf</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is %2 characters long; a controller allows %3 in a tag name</source>
        <translation>„%1“ ist %2 Zeichen lang; eine Steuerung erlaubt %3 in einem Tag-Namen</translation>
    </message>
</context>
<context>
    <name>velmora::TagReport</name>
    <message>
        <source>Velmora — Tag Browser</source>
        <translation>Velmora — Tag-Browser</translation>
    </message>
    <message>
        <source>Tag Name</source>
        <translation>Variable / Tag-Name</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
</context>
<context>
    <name>velmora::TagRowDelegate</name>
    <message>
        <source>Add as…</source>
        <translation>Hinzufügen als…</translation>
    </message>
    <message>
        <source>Read all</source>
        <translation>Alle lesen</translation>
    </message>
    <message>
        <source>Edit description</source>
        <translation>Beschreibung bearbeiten</translation>
    </message>
</context>
<context>
    <name>velmora::TagTreeModel</name>
    <message>
        <source>No members readable.</source>
        <translation>Keine Member lesbar.</translation>
    </message>
    <message>
        <source>Array %1 → showing the first %2</source>
        <translation>Array %1 → zeige erste %2</translation>
    </message>
</context>
<context>
    <name>velmora::TargetCheck</name>
    <message>
        <source>Enter the controller&apos;s IP address or host name.</source>
        <translation>Geben Sie die IP-Adresse oder den Hostnamen der Steuerung ein.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither an IPv4 address (four numbers 0–255) nor a host name.</source>
        <translation>„%1“ ist weder eine IPv4-Adresse (vier Zahlen 0–255) noch ein Hostname.</translation>
    </message>
    <message>
        <source>Port %1 is outside %2–%3.</source>
        <translation>Port %1 liegt außerhalb von %2–%3.</translation>
    </message>
    <message>
        <source>Slot %1 is outside %2–%3.</source>
        <translation>Slot %1 liegt außerhalb von %2–%3.</translation>
    </message>
</context>
<context>
    <name>velmora::UserManagementScreen</name>
    <message>
        <source>Change password</source>
        <translation>Passwort ändern</translation>
    </message>
    <message>
        <source>Delete user</source>
        <translation>Benutzer löschen</translation>
    </message>
    <message>
        <source>User Management</source>
        <translation>Benutzerverwaltung</translation>
    </message>
    <message>
        <source>Add user</source>
        <translation>Benutzer anlegen</translation>
    </message>
    <message>
        <source>Technician role: write access restricted to released variables.</source>
        <translation>Monteur-Rolle: Schreibzugriff nur auf freigegebene Variablen.</translation>
    </message>
    <message>
        <source>A user with this name already exists.</source>
        <translation>Ein Benutzer mit diesem Namen existiert bereits.</translation>
    </message>
    <message>
        <source>Cannot delete the last programmer.</source>
        <translation>Der letzte Programmierer kann nicht gelöscht werden.</translation>
    </message>
</context>
<context>
    <name>velmora::ValueCard</name>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Schreiben</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Technicians may not write this value</source>
        <translation>Monteure dürfen diesen Wert nicht schreiben</translation>
    </message>
</context>
<context>
    <name>velmora::WriteValue</name>
    <message>
        <source>%1 is outside the range of an %2 %3</source>
        <translation>%1 liegt außerhalb des Wertebereichs von %2 %3</translation>
    </message>
    <message>
        <source>%1 is outside the range of a %2 %3</source>
        <translation>%1 liegt außerhalb des Wertebereichs von %2 %3</translation>
    </message>
    <message>
        <source>%1 is not a finite number</source>
        <translation>%1 ist keine endliche Zahl</translation>
    </message>
    <message>
        <source>%1 is not a whole number (%2 holds whole numbers only)</source>
        <translation>%1 ist keine ganze Zahl (%2 nimmt nur ganze Zahlen auf)</translation>
    </message>
    <message>
        <source>%1 is not a whole number in digits; %2 holds whole numbers %3</source>
        <translation>%1 ist keine in Ziffern geschriebene ganze Zahl; %2 nimmt nur ganze Zahlen %3 auf</translation>
    </message>
    <message>
        <source>%1 is too close to 0 for an %2: it would become 0</source>
        <translation>%1 liegt für %2 zu nahe an 0: es würde 0 daraus</translation>
    </message>
    <message>
        <source>%1 is too close to 0 for a %2: it would become 0</source>
        <translation>%1 liegt für %2 zu nahe an 0: es würde 0 daraus</translation>
    </message>
</context>
</TS>
