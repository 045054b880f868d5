<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>velmora::CableMatcher</name>
    <message numerus="yes">
        <source>%n cable number(s) assigned</source>
        <translation>
            <numerusform>%n cable number assigned</numerusform>
            <numerusform>%n cable numbers assigned</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cable(s) without a match</source>
        <translation>
            <numerusform>%n cable without a match</numerusform>
            <numerusform>%n cables without a match</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n skipped</source>
        <translation>
            <numerusform>%n skipped</numerusform>
            <numerusform>%n skipped</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>velmora::ConnectionScreen</name>
    <message numerus="yes">
        <source>%n controller(s) found</source>
        <translation>
            <numerusform>%n controller found</numerusform>
            <numerusform>%n controllers found</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>velmora::FaultsScreen</name>
    <message numerus="yes">
        <source>Imported %n variable(s).</source>
        <translation>
            <numerusform>Imported %n variable.</numerusform>
            <numerusform>Imported %n variables.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>velmora::HmiScreenList</name>
    <message numerus="yes">
        <source>%n element(s)</source>
        <translation>
            <numerusform>%n element</numerusform>
            <numerusform>%n elements</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>velmora::IoFileActions</name>
    <message numerus="yes">
        <source>Imported %n variable(s).</source>
        <translation>
            <numerusform>Imported %n variable.</numerusform>
            <numerusform>Imported %n variables.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>velmora::LogicTexts</name>
    <message numerus="yes">
        <source>%n network(s)</source>
        <translation>
            <numerusform>%n network</numerusform>
            <numerusform>%n networks</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n line(s)</source>
        <translation>
            <numerusform>%n line</numerusform>
            <numerusform>%n lines</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>velmora::MainWindow</name>
    <message numerus="yes">
        <source>%n change(s) could not be saved</source>
        <translation>
            <numerusform>%n change could not be saved</numerusform>
            <numerusform>%n changes could not be saved</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>velmora::SchemasScreen</name>
    <message numerus="yes">
        <source>%1  ·  %n component(s)</source>
        <translation>
            <numerusform>%1  ·  %n component</numerusform>
            <numerusform>%1  ·  %n components</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>velmora::TagBrowserScreen</name>
    <message numerus="yes">
        <source>%n tag(s) loaded.</source>
        <translation>
            <numerusform>%n tag loaded.</numerusform>
            <numerusform>%n tags loaded.</numerusform>
        </translation>
    </message>
</context>
</TS>
