#!/usr/bin/env python3
"""Writes the three import tables of the sample phrase database.

The readable UTF-8 source of every text lives in this file; the tables
phrases.txt, standard.txt and headgrades.txt are generated from it in Mac Roman
with carriage-return line ends, the form the import reads.  Run it from any
folder after changing a text:  python3 data/make_tables.py
"""

import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent

# ---------------------------------------------------------------------------
# Phrase groups.
#
#   @ super category | main category | sub category   (empty sub -> "Alle")
#   = first-last                                      class range
#   <digit>                                           section; starts a group
#   normal form | Du form                             one variant
#
# Group numbers: the n-th main category gets the hundred n*100; its
# (sub category, section) pairs count up from n*100+1 in order of first
# appearance.  The same sub category and section in another class range keeps
# its number, so group number and class level together pick one group.
# ---------------------------------------------------------------------------

PHRASES = """
@ Allgemeines | Einleitung | Entwicklung im Schuljahr
= 1-4
0
_ hat sich im Verlauf dieses Schuljahres erfreulich weiterentwickelt. | Du hast Dich im Verlauf dieses Schuljahres erfreulich weiterentwickelt.
_ ist in diesem Schuljahr selbstbewusster und sicherer geworden. | Du bist in diesem Schuljahr selbstbewusster und sicherer geworden.
Im zurückliegenden Halbjahr hat _ große Fortschritte gemacht. | Im zurückliegenden Halbjahr hast Du große Fortschritte gemacht.
= 5-10
0
_ hat im zurückliegenden Schuljahr eine insgesamt positive Entwicklung genommen. | Du hast im zurückliegenden Schuljahr eine insgesamt positive Entwicklung genommen.
_s Entwicklung verlief in diesem Halbjahr nicht ganz gleichmäßig. | Deine Entwicklung verlief in diesem Halbjahr nicht ganz gleichmäßig.
_ ist im Laufe des Schuljahres reifer und zielstrebiger geworden. | Du bist im Laufe des Schuljahres reifer und zielstrebiger geworden.

@ Allgemeines | Einleitung | Neubeginn
= 1-2
0
_ hat sich schnell in die Klassengemeinschaft eingelebt. | Du hast Dich schnell in die Klassengemeinschaft eingelebt.
_ kam gern zur Schule und fand rasch neue Freunde. | Du bist gern zur Schule gekommen und hast rasch neue Freunde gefunden.
Der Übergang vom Kindergarten in die Schule ist _ gut gelungen. | Der Übergang vom Kindergarten in die Schule ist Dir gut gelungen.
= 5-6
0
_ hat den Wechsel an die neue Schule gut bewältigt. | Du hast den Wechsel an die neue Schule gut bewältigt.
_ brauchte etwas Zeit, um sich an der neuen Schule zurechtzufinden. | Du hast etwas Zeit gebraucht, um Dich an der neuen Schule zurechtzufinden.
In der neuen Klasse fand _ schnell #seinen/ihren# Platz. | In der neuen Klasse hast Du schnell Deinen Platz gefunden.

@ Allgemeines | Schluss | Ermutigung
= 1-10
0
Wir sind sicher, dass _ #seine/ihre# Ziele mit Fleiß und Ausdauer erreichen wird. | Wir sind sicher, dass Du Deine Ziele mit Fleiß und Ausdauer erreichen wirst.
Wir freuen uns auf ein weiteres gemeinsames Schuljahr mit _. | Wir freuen uns auf ein weiteres gemeinsames Schuljahr mit Dir.
_ sollte weiterhin an sich glauben und sich nicht entmutigen lassen. | Glaube weiterhin an Dich und lass Dich nicht entmutigen!
Mit etwas mehr Zutrauen in die eigenen Fähigkeiten wird _ noch erfolgreicher lernen. | Mit etwas mehr Zutrauen in Deine Fähigkeiten wirst Du noch erfolgreicher lernen.
_ kann stolz auf #seine/ihre# Leistungen sein. | Du kannst stolz auf Deine Leistungen sein, _!

@ Allgemeines | Schluss | Wünsche
= 1-4
0
Für das nächste Schuljahr wünschen wir _ weiterhin viel Freude am Lernen. | Für das nächste Schuljahr wünschen wir Dir weiterhin viel Freude am Lernen.
Wir wünschen _ erholsame Ferien und einen guten Start in die nächste Klasse. | Wir wünschen Dir erholsame Ferien und einen guten Start in die nächste Klasse.
Wir wünschen _ für das neue Schuljahr viel Mut und Zuversicht. | Wir wünschen Dir für das neue Schuljahr viel Mut und Zuversicht.
= 5-10
0
Für das kommende Schuljahr wünschen wir _ viel Erfolg. | Für das kommende Schuljahr wünschen wir Dir viel Erfolg.
Wir wünschen _, dass #er/sie# #seine/ihre# Begabungen weiter entfalten kann. | Wir wünschen Dir, dass Du Deine Begabungen weiter entfalten kannst.
Wir hoffen, dass _ im nächsten Halbjahr mit neuem Schwung an die Arbeit geht. | Wir hoffen, dass Du im nächsten Halbjahr mit neuem Schwung an die Arbeit gehst.

@ Allgemeines | Schluss | Berufsorientierung
= 7-10
0
Das Betriebspraktikum hat _ wertvolle Einblicke in die Berufswelt gegeben. | Das Betriebspraktikum hat Dir wertvolle Einblicke in die Berufswelt gegeben.
_ hat sich bereits gezielt mit #seinen/ihren# beruflichen Wünschen auseinandergesetzt. | Du hast Dich bereits gezielt mit Deinen beruflichen Wünschen auseinandergesetzt.
_ sollte die verbleibende Schulzeit nutzen, um #seine/ihre# Berufswahl gut vorzubereiten. | Nutze die verbleibende Schulzeit, um Deine Berufswahl gut vorzubereiten!

@ Arbeitsverhalten | Lernbereitschaft | Mitarbeit
= 1-4
1
_ arbeitete im Unterricht stets aufmerksam und eifrig mit. | Du hast im Unterricht stets aufmerksam und eifrig mitgearbeitet.
Mit vielen guten Ideen bereicherte _ den Unterricht. | Mit vielen guten Ideen hast Du den Unterricht bereichert.
_ meldete sich häufig und brachte sich mit klugen Beiträgen ein. | Du hast Dich häufig gemeldet und Dich mit klugen Beiträgen eingebracht.
2
_ beteiligte sich meistens rege am Unterricht. | Du hast Dich meistens rege am Unterricht beteiligt.
_ arbeitete im Unterricht gern und interessiert mit. | Du hast im Unterricht gern und interessiert mitgearbeitet.
#Seine/Ihre# Beiträge waren oft hilfreich für das gemeinsame Lernen. | Deine Beiträge waren oft hilfreich für das gemeinsame Lernen.
3
_ beteiligte sich nicht immer von selbst am Unterricht. | Du hast Dich nicht immer von selbst am Unterricht beteiligt.
Wenn ein Thema #ihn/sie# ansprach, arbeitete _ gut mit. | Wenn ein Thema Dich angesprochen hat, hast Du gut mitgearbeitet.
_ meldete sich eher selten, folgte dem Unterricht aber aufmerksam. | Du hast Dich eher selten gemeldet, bist dem Unterricht aber aufmerksam gefolgt.
4
_ musste häufig zur Mitarbeit aufgefordert werden. | Du musstest häufig zur Mitarbeit aufgefordert werden.
Im Unterricht hielt sich _ meist zurück und beteiligte sich kaum. | Im Unterricht hast Du Dich meist zurückgehalten und kaum beteiligt.
_ sollte sich künftig mehr zutrauen und sich öfter melden. | Trau Dir künftig mehr zu und melde Dich öfter!
= 5-10
1
_ beteiligte sich stets engagiert und mit sachkundigen Beiträgen am Unterricht. | Du hast Dich stets engagiert und mit sachkundigen Beiträgen am Unterricht beteiligt.
Durch #seine/ihre# durchdachten Beiträge trug _ wesentlich zum Unterrichtserfolg bei. | Durch Deine durchdachten Beiträge hast Du wesentlich zum Unterrichtserfolg beigetragen.
_ arbeitete in allen Fächern äußerst interessiert und aktiv mit. | Du hast in allen Fächern äußerst interessiert und aktiv mitgearbeitet.
2
_ arbeitete im Unterricht regelmäßig und mit guten Beiträgen mit. | Du hast im Unterricht regelmäßig und mit guten Beiträgen mitgearbeitet.
_s mündliche Mitarbeit war in den meisten Fächern erfreulich. | Deine mündliche Mitarbeit war in den meisten Fächern erfreulich.
Meist brachte sich _ bereitwillig in das Unterrichtsgespräch ein. | Meist hast Du Dich bereitwillig in das Unterrichtsgespräch eingebracht.
3
_ beteiligte sich wechselhaft am Unterricht. | Du hast Dich wechselhaft am Unterricht beteiligt.
_s Mitarbeit hing stark davon ab, wie sehr #ihn/sie# ein Thema interessierte. | Deine Mitarbeit hing stark davon ab, wie sehr Dich ein Thema interessierte.
In einigen Fächern hätte sich _ häufiger zu Wort melden können. | In einigen Fächern hättest Du Dich häufiger zu Wort melden können.
4
_ beteiligte sich nur selten am Unterrichtsgeschehen. | Du hast Dich nur selten am Unterrichtsgeschehen beteiligt.
_s mündliche Mitarbeit war insgesamt zu gering. | Deine mündliche Mitarbeit war insgesamt zu gering.
_ muss sich künftig deutlich aktiver am Unterricht beteiligen. | Du musst Dich künftig deutlich aktiver am Unterricht beteiligen.

@ Arbeitsverhalten | Lernbereitschaft | Interesse
= 1-10
1
_ zeigte großes Interesse an allen Unterrichtsinhalten. | Du hast großes Interesse an allen Unterrichtsinhalten gezeigt.
Mit großer Neugier ging _ an neue Themen heran. | Mit großer Neugier bist Du an neue Themen herangegangen.
_ fragte oft nach und wollte die Dinge genau verstehen. | Du hast oft nachgefragt und wolltest die Dinge genau verstehen.
2
_ war an den meisten Themen interessiert. | Du warst an den meisten Themen interessiert.
Neuen Inhalten begegnete _ meist aufgeschlossen. | Neuen Inhalten bist Du meist aufgeschlossen begegnet.
_ ließ sich gut für neue Aufgaben begeistern. | Du hast Dich gut für neue Aufgaben begeistern lassen.
3
_s Interesse am Unterricht schwankte. | Dein Interesse am Unterricht schwankte.
Nur bestimmte Themen weckten _s Interesse. | Nur bestimmte Themen haben Dein Interesse geweckt.
Für manche Fächer konnte sich _ nur wenig begeistern. | Für manche Fächer konntest Du Dich nur wenig begeistern.
4
_ zeigte wenig Interesse an den Unterrichtsinhalten. | Du hast wenig Interesse an den Unterrichtsinhalten gezeigt.
Es fiel _ schwer, sich auf neue Themen einzulassen. | Es fiel Dir schwer, Dich auf neue Themen einzulassen.
_ wirkte im Unterricht häufig unbeteiligt. | Du hast im Unterricht häufig unbeteiligt gewirkt.

@ Arbeitsverhalten | Lernbereitschaft | Anstrengungsbereitschaft
= 1-10
1
_ war stets bereit, sich anzustrengen, und gab bei Schwierigkeiten nicht auf. | Du warst stets bereit, Dich anzustrengen, und hast bei Schwierigkeiten nicht aufgegeben.
Auch schwierige Aufgaben nahm _ als Herausforderung an. | Auch schwierige Aufgaben hast Du als Herausforderung angenommen.
_ zeigte in allen Bereichen großen Fleiß. | Du hast in allen Bereichen großen Fleiß gezeigt.
2
_ strengte sich meistens an und war fleißig. | Du hast Dich meistens angestrengt und warst fleißig.
Bei Schwierigkeiten brauchte _ gelegentlich eine Ermutigung, arbeitete dann aber weiter. | Bei Schwierigkeiten hast Du gelegentlich eine Ermutigung gebraucht, dann aber weitergearbeitet.
3
_ gab bei Schwierigkeiten schnell auf. | Du hast bei Schwierigkeiten schnell aufgegeben.
_ sollte mehr Fleiß und Ausdauer aufbringen, um #seine/ihre# Fähigkeiten zu nutzen. | Bring mehr Fleiß und Ausdauer auf, um Deine Fähigkeiten zu nutzen!
Häufig begnügte sich _ mit dem Nötigsten. | Häufig hast Du Dich mit dem Nötigsten begnügt.

@ Arbeitsverhalten | Arbeitsweise | Selbstständigkeit
= 1-10
1
_ arbeitete stets selbstständig und zielstrebig. | Du hast stets selbstständig und zielstrebig gearbeitet.
Aufgaben erledigte _ ohne Hilfe und fand eigene Lösungswege. | Aufgaben hast Du ohne Hilfe erledigt und eigene Lösungswege gefunden.
_ plante #seine/ihre# Arbeit umsichtig und setzte sie eigenständig um. | Du hast Deine Arbeit umsichtig geplant und eigenständig umgesetzt.
2
_ arbeitete überwiegend selbstständig. | Du hast überwiegend selbstständig gearbeitet.
Nur bei neuen Aufgabenformen brauchte _ gelegentlich Unterstützung. | Nur bei neuen Aufgabenformen hast Du gelegentlich Unterstützung gebraucht.
Arbeitsanweisungen setzte _ meist zügig und eigenständig um. | Arbeitsanweisungen hast Du meist zügig und eigenständig umgesetzt.
3
_ brauchte häufiger Hilfe, um mit einer Aufgabe zu beginnen. | Du hast häufiger Hilfe gebraucht, um mit einer Aufgabe zu beginnen.
Bei längeren Aufgaben benötigte _ immer wieder Anleitung. | Bei längeren Aufgaben hast Du immer wieder Anleitung benötigt.
_ arbeitete selbstständiger, wenn die Aufgaben klar gegliedert waren. | Du hast selbstständiger gearbeitet, wenn die Aufgaben klar gegliedert waren.
4
_ konnte nur mit enger Begleitung arbeiten. | Du konntest nur mit enger Begleitung arbeiten.
Ohne Hilfe fiel es _ schwer, eine Aufgabe zu Ende zu führen. | Ohne Hilfe fiel es Dir schwer, eine Aufgabe zu Ende zu führen.
_ sollte lernen, Aufgaben ohne ständiges Nachfragen anzugehen. | Versuche, Aufgaben ohne ständiges Nachfragen anzugehen!

@ Arbeitsverhalten | Arbeitsweise | Sorgfalt
= 1-4
1
_ arbeitete stets sehr sorgfältig und sauber. | Du hast stets sehr sorgfältig und sauber gearbeitet.
_s Hefte waren vorbildlich geführt. | Deine Hefte waren vorbildlich geführt.
Mit großer Genauigkeit gestaltete _ #seine/ihre# Arbeiten. | Mit großer Genauigkeit hast Du Deine Arbeiten gestaltet.
2
_ arbeitete meist sorgfältig und ordentlich. | Du hast meist sorgfältig und ordentlich gearbeitet.
_s Hefte waren überwiegend sauber geführt. | Deine Hefte waren überwiegend sauber geführt.
_ bemühte sich um eine ordentliche Heftführung. | Du hast Dich um eine ordentliche Heftführung bemüht.
3
_ arbeitete nicht immer sorgfältig. | Du hast nicht immer sorgfältig gearbeitet.
In der Eile wurden _s Arbeiten manchmal unordentlich. | In der Eile wurden Deine Arbeiten manchmal unordentlich.
_s Heftführung sollte ordentlicher werden. | Deine Heftführung sollte ordentlicher werden.
4
_ arbeitete häufig flüchtig und ungenau. | Du hast häufig flüchtig und ungenau gearbeitet.
_s Hefte und Mappen waren oft unvollständig. | Deine Hefte und Mappen waren oft unvollständig.
= 5-10
1
_ erledigte alle Arbeiten äußerst sorgfältig und gewissenhaft. | Du hast alle Arbeiten äußerst sorgfältig und gewissenhaft erledigt.
_s Unterlagen waren stets vollständig und übersichtlich. | Deine Unterlagen waren stets vollständig und übersichtlich.
2
_ arbeitete in der Regel sorgfältig und gewissenhaft. | Du hast in der Regel sorgfältig und gewissenhaft gearbeitet.
_s Unterlagen waren meist vollständig und gut geordnet. | Deine Unterlagen waren meist vollständig und gut geordnet.
3
_s Sorgfalt ließ gelegentlich zu wünschen übrig. | Deine Sorgfalt ließ gelegentlich zu wünschen übrig.
_ sollte #seine/ihre# Ergebnisse gründlicher überprüfen. | Überprüfe Deine Ergebnisse gründlicher!
4
_ arbeitete oft oberflächlich und ungenau. | Du hast oft oberflächlich und ungenau gearbeitet.
_s Unterlagen waren häufig lückenhaft und ungeordnet. | Deine Unterlagen waren häufig lückenhaft und ungeordnet.

@ Arbeitsverhalten | Arbeitsweise | Arbeitstempo
= 1-10
1
_ arbeitete zügig und dennoch genau. | Du hast zügig und dennoch genau gearbeitet.
_ erledigte #seine/ihre# Aufgaben in angemessener Zeit. | Du hast Deine Aufgaben in angemessener Zeit erledigt.
2
_ arbeitete manchmal zu hastig und übersah dabei Fehler. | Du hast manchmal zu hastig gearbeitet und dabei Fehler übersehen.
_ brauchte für #seine/ihre# Aufgaben etwas mehr Zeit als andere. | Du hast für Deine Aufgaben etwas mehr Zeit gebraucht als andere.
3
_ arbeitete sehr langsam und wurde oft nicht fertig. | Du hast sehr langsam gearbeitet und bist oft nicht fertig geworden.
_ ließ sich bei der Arbeit viel Zeit und trödelte häufig. | Du hast Dir bei der Arbeit viel Zeit gelassen und häufig getrödelt.

@ Arbeitsverhalten | Arbeitsweise | Hausaufgaben
= 1-10
1
_ erledigte #seine/ihre# Hausaufgaben stets vollständig und sorgfältig. | Du hast Deine Hausaufgaben stets vollständig und sorgfältig erledigt.
Die Hausaufgaben fertigte _ immer zuverlässig und gründlich an. | Die Hausaufgaben hast Du immer zuverlässig und gründlich angefertigt.
2
_ erledigte #seine/ihre# Hausaufgaben meistens vollständig. | Du hast Deine Hausaufgaben meistens vollständig erledigt.
_s Hausaufgaben waren in der Regel ordentlich angefertigt. | Deine Hausaufgaben waren in der Regel ordentlich angefertigt.
3
_ vergaß gelegentlich #seine/ihre# Hausaufgaben. | Du hast gelegentlich Deine Hausaufgaben vergessen.
_s Hausaufgaben waren nicht immer vollständig. | Deine Hausaufgaben waren nicht immer vollständig.
4
_ erledigte #seine/ihre# Hausaufgaben häufig nicht. | Du hast Deine Hausaufgaben häufig nicht erledigt.
_s Hausaufgaben fehlten oft oder waren unvollständig. | Deine Hausaufgaben fehlten oft oder waren unvollständig.
_ muss #seine/ihre# Hausaufgaben künftig regelmäßig anfertigen. | Du musst Deine Hausaufgaben künftig regelmäßig anfertigen.

@ Arbeitsverhalten | Konzentration | Aufmerksamkeit
= 1-10
1
_ folgte dem Unterricht stets konzentriert. | Du bist dem Unterricht stets konzentriert gefolgt.
_ ließ sich auch durch Unruhe nicht ablenken. | Du hast Dich auch durch Unruhe nicht ablenken lassen.
_ war immer bei der Sache. | Du warst immer bei der Sache.
2
_ arbeitete überwiegend konzentriert. | Du hast überwiegend konzentriert gearbeitet.
_ folgte dem Unterricht meist aufmerksam. | Du bist dem Unterricht meist aufmerksam gefolgt.
3
_ ließ sich leicht ablenken. | Du hast Dich leicht ablenken lassen.
_s Aufmerksamkeit ließ im Laufe des Vormittags oft nach. | Deine Aufmerksamkeit ließ im Laufe des Vormittags oft nach.
_ musste öfter an die Aufgabe erinnert werden. | Du musstest öfter an die Aufgabe erinnert werden.
4
_ konnte sich nur kurze Zeit konzentrieren. | Du konntest Dich nur kurze Zeit konzentrieren.
_ war im Unterricht häufig mit anderen Dingen beschäftigt. | Du warst im Unterricht häufig mit anderen Dingen beschäftigt.
_ störte durch #seine/ihre# Unaufmerksamkeit oft auch andere. | Durch Deine Unaufmerksamkeit hast Du oft auch andere gestört.

@ Arbeitsverhalten | Konzentration | Ausdauer
= 1-10
1
_ arbeitete ausdauernd, auch über längere Zeit. | Du hast ausdauernd gearbeitet, auch über längere Zeit.
Umfangreiche Aufgaben führte _ mit großer Ausdauer zu Ende. | Umfangreiche Aufgaben hast Du mit großer Ausdauer zu Ende geführt.
2
_s Ausdauer reichte meist für die gestellten Aufgaben. | Deine Ausdauer reichte meist für die gestellten Aufgaben.
Bei längeren Arbeitsphasen ließ _s Einsatz mitunter nach. | Bei längeren Arbeitsphasen ließ Dein Einsatz mitunter nach.
3
_ verlor bei längeren Aufgaben schnell die Lust. | Bei längeren Aufgaben hast Du schnell die Lust verloren.
_ brach angefangene Arbeiten häufig ab. | Du hast angefangene Arbeiten häufig abgebrochen.

@ Sozialverhalten | Miteinander | Hilfsbereitschaft
= 1-10
1
_ war stets hilfsbereit und unterstützte andere gern. | Du warst stets hilfsbereit und hast andere gern unterstützt.
_ ist #ein sehr hilfsbereiter Mitschüler/eine sehr hilfsbereite Mitschülerin#. | Du bist #ein sehr hilfsbereiter Mitschüler/eine sehr hilfsbereite Mitschülerin#.
Wenn jemand Hilfe brauchte, war _ sofort zur Stelle. | Wenn jemand Hilfe brauchte, warst Du sofort zur Stelle.
2
_ half anderen bereitwillig, wenn #er/sie# darum gebeten wurde. | Du hast anderen bereitwillig geholfen, wenn Du darum gebeten wurdest.
_ zeigte sich gegenüber der Klasse meist hilfsbereit. | Du hast Dich gegenüber der Klasse meist hilfsbereit gezeigt.
3
_ half anderen nur gelegentlich. | Du hast anderen nur gelegentlich geholfen.
_ dachte manchmal zu sehr an den eigenen Vorteil. | Du hast manchmal zu sehr an Deinen eigenen Vorteil gedacht.
4
_ war kaum bereit, anderen zu helfen. | Du warst kaum bereit, anderen zu helfen.
_ sollte lernen, auch an die Bedürfnisse anderer zu denken. | Versuche, auch an die Bedürfnisse anderer zu denken!

@ Sozialverhalten | Miteinander | Rücksichtnahme
= 1-10
1
_ verhielt sich anderen gegenüber stets freundlich und rücksichtsvoll. | Du hast Dich anderen gegenüber stets freundlich und rücksichtsvoll verhalten.
_ nahm auf Schwächere besonders Rücksicht. | Du hast auf Schwächere besonders Rücksicht genommen.
Durch #seine/ihre# freundliche Art war _ in der Klasse sehr beliebt. | Durch Deine freundliche Art warst Du in der Klasse sehr beliebt.
2
_ nahm meist Rücksicht auf andere. | Du hast meist Rücksicht auf andere genommen.
Im Eifer vergaß _ gelegentlich, auf andere zu achten. | Im Eifer hast Du gelegentlich vergessen, auf andere zu achten.
3
_ nahm wenig Rücksicht auf die Bedürfnisse anderer. | Du hast wenig Rücksicht auf die Bedürfnisse anderer genommen.
_ drängte sich häufig in den Vordergrund. | Du hast Dich häufig in den Vordergrund gedrängt.
_ muss lernen, auf #seine/ihre# Mitmenschen Rücksicht zu nehmen. | Du musst lernen, auf Deine Mitmenschen Rücksicht zu nehmen.

@ Sozialverhalten | Miteinander | Konfliktverhalten
= 1-4
1
Bei Streit suchte _ stets eine friedliche Lösung. | Bei Streit hast Du stets eine friedliche Lösung gesucht.
_ half oft dabei, Streit in der Klasse zu schlichten. | Du hast oft dabei geholfen, Streit in der Klasse zu schlichten.
_ konnte #seine/ihre# Meinung äußern, ohne andere zu verletzen. | Du konntest Deine Meinung äußern, ohne andere zu verletzen.
2
_ konnte Streit meist mit Worten lösen. | Du konntest Streit meist mit Worten lösen.
Nach einem Streit war _ schnell wieder zur Versöhnung bereit. | Nach einem Streit warst Du schnell wieder zur Versöhnung bereit.
In Konflikten nahm _ die Hilfe von Erwachsenen gut an. | In Konflikten hast Du die Hilfe von Erwachsenen gut angenommen.
3
_ geriet manchmal in Streit und brauchte dann Hilfe, um ihn zu lösen. | Du bist manchmal in Streit geraten und hast dann Hilfe gebraucht, um ihn zu lösen.
Wenn etwas nicht nach #seinem/ihrem# Willen ging, wurde _ schnell ärgerlich. | Wenn etwas nicht nach Deinem Willen ging, wurdest Du schnell ärgerlich.
_ übt noch, Streit mit Worten statt mit den Händen zu lösen. | Du übst noch, Streit mit Worten statt mit den Händen zu lösen.
4
_ war häufig in Streitigkeiten verwickelt. | Du warst häufig in Streitigkeiten verwickelt.
_ reagierte in Konflikten oft heftig und wurde auch handgreiflich. | Du hast in Konflikten oft heftig reagiert und bist auch handgreiflich geworden.
_ muss lernen, Konflikte ohne Gewalt zu lösen. | Du musst lernen, Konflikte ohne Gewalt zu lösen.
= 5-10
1
_ trug Meinungsverschiedenheiten stets sachlich und fair aus. | Du hast Meinungsverschiedenheiten stets sachlich und fair ausgetragen.
_ wirkte bei Konflikten in der Klasse ausgleichend und vermittelnd. | Du hast bei Konflikten in der Klasse ausgleichend und vermittelnd gewirkt.
Kritik konnte _ angemessen äußern und ebenso annehmen. | Kritik konntest Du angemessen äußern und ebenso annehmen.
2
_ ging Konflikte in der Regel sachlich an. | Du bist Konflikte in der Regel sachlich angegangen.
Kritik nahm _ meist bereitwillig an. | Kritik hast Du meist bereitwillig angenommen.
3
In Auseinandersetzungen reagierte _ gelegentlich unbeherrscht. | In Auseinandersetzungen hast Du gelegentlich unbeherrscht reagiert.
Es fiel _ nicht immer leicht, Kritik anzunehmen. | Es fiel Dir nicht immer leicht, Kritik anzunehmen.
4
_ verschärfte Konflikte häufig durch #sein/ihr# Verhalten. | Du hast Konflikte häufig durch Dein Verhalten verschärft.
_ reagierte auf Kritik oft abweisend oder gereizt. | Auf Kritik hast Du oft abweisend oder gereizt reagiert.

@ Sozialverhalten | Verantwortung | Regeln und Absprachen
= 1-10
1
_ hielt sich stets an die vereinbarten Regeln. | Du hast Dich stets an die vereinbarten Regeln gehalten.
_ war in #seinem/ihrem# Verhalten ein Vorbild für die Klasse. | In Deinem Verhalten warst Du ein Vorbild für die Klasse.
Absprachen hielt _ immer zuverlässig ein. | Absprachen hast Du immer zuverlässig eingehalten.
2
_ hielt sich meistens an die Klassenregeln. | Du hast Dich meistens an die Klassenregeln gehalten.
Nach einer kurzen Erinnerung beachtete _ die Regeln wieder. | Nach einer kurzen Erinnerung hast Du die Regeln wieder beachtet.
3
_ musste häufiger an die Regeln erinnert werden. | Du musstest häufiger an die Regeln erinnert werden.
Es fiel _ schwer, sich an vereinbarte Regeln zu halten. | Es fiel Dir schwer, Dich an vereinbarte Regeln zu halten.
4
_ missachtete häufig die Regeln der Klasse. | Du hast häufig die Regeln der Klasse missachtet.
_ störte durch #sein/ihr# Verhalten oft den Unterricht. | Durch Dein Verhalten hast Du oft den Unterricht gestört.
_ muss lernen, sich an Regeln und Absprachen zu halten. | Du musst lernen, Dich an Regeln und Absprachen zu halten.

@ Sozialverhalten | Verantwortung | Zuverlässigkeit
= 1-10
1
_ war stets zuverlässig und pünktlich. | Du warst stets zuverlässig und pünktlich.
Auf _ konnte man sich jederzeit verlassen. | Auf Dich konnte man sich jederzeit verlassen.
_ hatte #seine/ihre# Arbeitsmaterialien immer vollständig dabei. | Du hattest Deine Arbeitsmaterialien immer vollständig dabei.
2
_ war in der Regel zuverlässig. | Du warst in der Regel zuverlässig.
Gelegentlich vergaß _ Arbeitsmaterialien. | Gelegentlich hast Du Arbeitsmaterialien vergessen.
3
_ war nicht immer zuverlässig. | Du warst nicht immer zuverlässig.
_ vergaß häufig #seine/ihre# Arbeitsmaterialien. | Du hast häufig Deine Arbeitsmaterialien vergessen.
Übernommene Aufgaben erledigte _ oft nur nach Aufforderung. | Übernommene Aufgaben hast Du oft nur nach Aufforderung erledigt.

@ Sozialverhalten | Verantwortung | Klassendienste
= 1-4
1
_ erledigte #seine/ihre# Klassendienste gewissenhaft und ohne Erinnerung. | Du hast Deine Klassendienste gewissenhaft und ohne Erinnerung erledigt.
_ übernahm gern Aufgaben für die Klassengemeinschaft. | Du hast gern Aufgaben für die Klassengemeinschaft übernommen.
2
_ erledigte #seine/ihre# Dienste meist zuverlässig. | Du hast Deine Dienste meist zuverlässig erledigt.
An #seine/ihre# Klassendienste musste _ gelegentlich erinnert werden. | An Deine Klassendienste musstest Du gelegentlich erinnert werden.
3
_ vergaß #seine/ihre# Klassendienste häufig. | Du hast Deine Klassendienste häufig vergessen.
_ übernahm nur ungern Aufgaben für die Gemeinschaft. | Du hast nur ungern Aufgaben für die Gemeinschaft übernommen.

@ Sozialverhalten | Zusammenarbeit | Partner- und Gruppenarbeit
= 1-10
1
In Partner- und Gruppenarbeit war _ #ein geschätzter Partner/eine geschätzte Partnerin#. | In Partner- und Gruppenarbeit warst Du #ein geschätzter Partner/eine geschätzte Partnerin#.
_ arbeitete sehr gut mit anderen zusammen und brachte die Gruppe voran. | Du hast sehr gut mit anderen zusammengearbeitet und die Gruppe vorangebracht.
_ ging in der Gruppe auf die Ideen anderer ein. | Du bist in der Gruppe auf die Ideen anderer eingegangen.
2
_ arbeitete gern mit anderen zusammen. | Du hast gern mit anderen zusammengearbeitet.
In Gruppen übernahm _ meist bereitwillig #seinen/ihren# Teil der Arbeit. | In Gruppen hast Du meist bereitwillig Deinen Teil der Arbeit übernommen.
3
In der Gruppe hielt sich _ eher zurück. | In der Gruppe hast Du Dich eher zurückgehalten.
_ arbeitete lieber allein als mit anderen. | Du hast lieber allein als mit anderen gearbeitet.
_ wollte in der Gruppe häufig #seine/ihre# eigenen Vorstellungen durchsetzen. | Du wolltest in der Gruppe häufig Deine eigenen Vorstellungen durchsetzen.
4
Die Zusammenarbeit mit anderen fiel _ schwer. | Die Zusammenarbeit mit anderen fiel Dir schwer.
_ störte die Arbeit in der Gruppe häufig. | Du hast die Arbeit in der Gruppe häufig gestört.

@ Sozialverhalten | Zusammenarbeit | Gesprächsverhalten
= 1-10
1
_ hörte anderen aufmerksam zu und ließ sie ausreden. | Du hast anderen aufmerksam zugehört und sie ausreden lassen.
_ hielt die Gesprächsregeln stets ein. | Du hast die Gesprächsregeln stets eingehalten.
Im „Klassenrat“ vertrat _ #seine/ihre# Meinung sachlich und überzeugend. | Im „Klassenrat“ hast Du Deine Meinung sachlich und überzeugend vertreten.
2
_ hielt die Gesprächsregeln meistens ein. | Du hast die Gesprächsregeln meistens eingehalten.
_ hörte anderen in der Regel geduldig zu. | Du hast anderen in der Regel geduldig zugehört.
3
_ rief häufig in die Klasse, ohne sich zu melden. | Du hast häufig in die Klasse gerufen, ohne Dich zu melden.
Es fiel _ schwer, andere ausreden zu lassen. | Es fiel Dir schwer, andere ausreden zu lassen.
4
_ unterbrach andere ständig und störte so die Gespräche. | Du hast andere ständig unterbrochen und so die Gespräche gestört.
_ muss lernen, die Gesprächsregeln zu beachten. | Du musst lernen, die Gesprächsregeln zu beachten.

@ Fächer | Deutsch | Lesen
= 1-2
1
_ kennt alle Buchstaben sicher und liest kurze Texte schon flüssig. | Du kennst alle Buchstaben sicher und liest kurze Texte schon flüssig.
_ liest mit großer Freude und versteht das Gelesene. | Du liest mit großer Freude und verstehst das Gelesene.
2
_ kennt die gelernten Buchstaben und kann einfache Wörter erlesen. | Du kennst die gelernten Buchstaben und kannst einfache Wörter erlesen.
_ liest kurze Sätze meist richtig, aber noch langsam. | Du liest kurze Sätze meist richtig, aber noch langsam.
3
_ verwechselt beim Lesen noch einige Buchstaben. | Du verwechselst beim Lesen noch einige Buchstaben.
Das Zusammenziehen von Lauten zu Wörtern fällt _ noch schwer. | Das Zusammenziehen von Lauten zu Wörtern fällt Dir noch schwer.
4
_ kennt erst wenige Buchstaben sicher. | Du kennst erst wenige Buchstaben sicher.
_ braucht beim Lesen noch viel Unterstützung und sollte täglich zu Hause üben. | Du brauchst beim Lesen noch viel Unterstützung und solltest täglich zu Hause üben.
= 3-4
1
_ liest unbekannte Texte flüssig und sinnbetont vor. | Du liest unbekannte Texte flüssig und sinnbetont vor.
_ entnimmt Texten gezielt Informationen und kann über das Gelesene sprechen. | Du entnimmst Texten gezielt Informationen und kannst über das Gelesene sprechen.
Mit #seinem/ihrem# „Lesepass“ hat _ viele Bücher gelesen und vorgestellt. | Mit Deinem „Lesepass“ hast Du viele Bücher gelesen und vorgestellt.
2
_ liest geübte Texte flüssig vor. | Du liest geübte Texte flüssig vor.
_ versteht die meisten Texte und beantwortet Fragen dazu richtig. | Du verstehst die meisten Texte und beantwortest Fragen dazu richtig.
3
_ liest noch stockend und überliest manche Wörter. | Du liest noch stockend und überliest manche Wörter.
Längere Texte versteht _ nur teilweise. | Längere Texte verstehst Du nur teilweise.
4
_ liest sehr langsam und hat Mühe, den Inhalt zu verstehen. | Du liest sehr langsam und hast Mühe, den Inhalt zu verstehen.
_ sollte regelmäßig laut vorlesen, um sicherer zu werden. | Lies regelmäßig laut vor, damit Du sicherer wirst!
= 5-10
1
_ erschließt auch anspruchsvolle Texte selbstständig und deutet sie überzeugend. | Du erschließt auch anspruchsvolle Texte selbstständig und deutest sie überzeugend.
_ liest sehr gut sinnerfassend und gestaltend vor. | Du liest sehr gut sinnerfassend und gestaltend vor.
2
_ versteht Sachtexte und literarische Texte in der Regel sicher. | Du verstehst Sachtexte und literarische Texte in der Regel sicher.
_ kann Texte gut zusammenfassen. | Du kannst Texte gut zusammenfassen.
3
_ erfasst die Kernaussagen von Texten, bleibt in der Deutung aber oft an der Oberfläche. | Du erfasst die Kernaussagen von Texten, bleibst in der Deutung aber oft an der Oberfläche.
Beim Vorlesen sollte _ stärker auf die Betonung achten. | Achte beim Vorlesen stärker auf die Betonung!
4
_ hat Schwierigkeiten, den Inhalt längerer Texte zu erfassen. | Du hast Schwierigkeiten, den Inhalt längerer Texte zu erfassen.
_s Lesefertigkeit muss durch regelmäßiges Üben verbessert werden. | Deine Lesefertigkeit muss durch regelmäßiges Üben verbessert werden.

@ Fächer | Deutsch | Schreiben
= 1-2
1
_ schreibt alle gelernten Buchstaben formklar und gut lesbar. | Du schreibst alle gelernten Buchstaben formklar und gut lesbar.
_ schreibt bereits eigene kleine Geschichten. | Du schreibst bereits eigene kleine Geschichten.
2
_ schreibt die meisten Buchstaben richtig, achtet aber noch nicht immer auf die Lineatur. | Du schreibst die meisten Buchstaben richtig, achtest aber noch nicht immer auf die Lineatur.
_ kann kurze Sätze lautgetreu aufschreiben. | Du kannst kurze Sätze lautgetreu aufschreiben.
3
_s Schrift ist noch ungleichmäßig und schwer lesbar. | Deine Schrift ist noch ungleichmäßig und schwer lesbar.
Beim Schreiben von Wörtern lässt _ noch häufig Laute aus. | Beim Schreiben von Wörtern lässt Du noch häufig Laute aus.
= 3-4
1
_ verfasst fantasievolle und gut gegliederte Texte. | Du verfasst fantasievolle und gut gegliederte Texte.
_ überarbeitet #seine/ihre# Texte selbstständig und gründlich. | Du überarbeitest Deine Texte selbstständig und gründlich.
2
_ schreibt verständliche Texte mit einem roten Faden. | Du schreibst verständliche Texte mit einem roten Faden.
_s Geschichten sind inhaltlich ansprechend, könnten aber abwechslungsreicher formuliert sein. | Deine Geschichten sind inhaltlich ansprechend, könnten aber abwechslungsreicher formuliert sein.
3
_s Texte sind oft kurz und wenig ausgestaltet. | Deine Texte sind oft kurz und wenig ausgestaltet.
Beim Schreiben von Geschichten braucht _ noch Hilfen zum Aufbau. | Beim Schreiben von Geschichten brauchst Du noch Hilfen zum Aufbau.
= 5-10
1
_ schreibt sprachlich gewandt und gestaltet Texte der verschiedenen Textsorten sicher. | Du schreibst sprachlich gewandt und gestaltest Texte der verschiedenen Textsorten sicher.
_s Aufsätze sind klar gegliedert und treffend formuliert. | Deine Aufsätze sind klar gegliedert und treffend formuliert.
2
_ schreibt inhaltlich angemessene Texte, deren Ausdruck noch an Vielfalt gewinnen kann. | Du schreibst inhaltlich angemessene Texte, deren Ausdruck noch an Vielfalt gewinnen kann.
_ hält sich beim Schreiben meist an die Merkmale der jeweiligen Textsorte. | Du hältst Dich beim Schreiben meist an die Merkmale der jeweiligen Textsorte.
3
_s Texte weisen Mängel im Aufbau und im Ausdruck auf. | Deine Texte weisen Mängel im Aufbau und im Ausdruck auf.
_ sollte #seine/ihre# Texte vor dem Schreiben besser planen. | Plane Deine Texte vor dem Schreiben besser!

@ Fächer | Deutsch | Rechtschreibung
= 1-4
1
_ schreibt geübte und ungeübte Wörter fast immer fehlerfrei. | Du schreibst geübte und ungeübte Wörter fast immer fehlerfrei.
_ wendet die erlernten Rechtschreibregeln sicher an. | Du wendest die erlernten Rechtschreibregeln sicher an.
Abschriften gelingen _ fehlerfrei. | Abschriften gelingen Dir fehlerfrei.
2
_ schreibt geübte Wörter meist richtig. | Du schreibst geübte Wörter meist richtig.
_ kennt die wichtigsten Rechtschreibregeln und wendet sie überwiegend an. | Du kennst die wichtigsten Rechtschreibregeln und wendest sie überwiegend an.
3
_ macht beim Schreiben noch recht viele Fehler. | Du machst beim Schreiben noch recht viele Fehler.
Die Groß- und Kleinschreibung bereitet _ noch Schwierigkeiten. | Die Groß- und Kleinschreibung bereitet Dir noch Schwierigkeiten.
4
_ schreibt viele Wörter noch nicht lautgetreu. | Du schreibst viele Wörter noch nicht lautgetreu.
_ sollte regelmäßig mit #seiner/ihrer# Wörterkartei üben. | Übe regelmäßig mit Deiner Wörterkartei!
= 5-10
1
_ beherrscht die Rechtschreibung und die Zeichensetzung sicher. | Du beherrschst die Rechtschreibung und die Zeichensetzung sicher.
_s Texte sind nahezu fehlerfrei. | Deine Texte sind nahezu fehlerfrei.
2
_ schreibt überwiegend richtig und nutzt Nachschlagewerke gezielt. | Du schreibst überwiegend richtig und nutzt Nachschlagewerke gezielt.
Bei der Zeichensetzung unterlaufen _ noch gelegentlich Fehler. | Bei der Zeichensetzung unterlaufen Dir noch gelegentlich Fehler.
3
_s Texte enthalten zahlreiche Rechtschreibfehler. | Deine Texte enthalten zahlreiche Rechtschreibfehler.
_ sollte #seine/ihre# Texte gründlich auf Fehler durchsehen. | Sieh Deine Texte gründlich auf Fehler durch!
4
_ hat erhebliche Schwierigkeiten mit der Rechtschreibung. | Du hast erhebliche Schwierigkeiten mit der Rechtschreibung.
Grundlegende Regeln der Rechtschreibung beherrscht _ noch nicht sicher. | Grundlegende Regeln der Rechtschreibung beherrschst Du noch nicht sicher.

@ Fächer | Deutsch | Sprechen und Zuhören
= 1-10
1
_ drückt sich mündlich gewandt und treffend aus. | Du drückst Dich mündlich gewandt und treffend aus.
_ trägt Gedichte und kleine Vorträge sicher und ausdrucksvoll vor. | Du trägst Gedichte und kleine Vorträge sicher und ausdrucksvoll vor.
2
_ erzählt verständlich und in der richtigen Reihenfolge. | Du erzählst verständlich und in der richtigen Reihenfolge.
_ hört anderen zu und geht auf ihre Beiträge ein. | Du hörst anderen zu und gehst auf ihre Beiträge ein.
3
_ spricht oft sehr leise und in unvollständigen Sätzen. | Du sprichst oft sehr leise und in unvollständigen Sätzen.
Vor der Klasse zu sprechen fällt _ noch schwer. | Vor der Klasse zu sprechen fällt Dir noch schwer.
4
_ äußert sich im Unterricht kaum. | Du äußerst Dich im Unterricht kaum.
_s Wortschatz ist noch sehr begrenzt. | Dein Wortschatz ist noch sehr begrenzt.

@ Fächer | Mathematik | Zahlen und Rechnen
= 1-2
1
_ orientiert sich sicher im Zahlenraum bis 100. | Du orientierst Dich sicher im Zahlenraum bis 100.
_ rechnet Plus- und Minusaufgaben schnell und fehlerfrei. | Du rechnest Plus- und Minusaufgaben schnell und fehlerfrei.
Die Einmaleinsreihen beherrscht _ bereits sicher. | Die Einmaleinsreihen beherrschst Du bereits sicher.
2
_ rechnet im Zahlenraum bis 20 meist sicher. | Du rechnest im Zahlenraum bis 20 meist sicher.
_ löst die meisten Rechenaufgaben richtig, braucht aber noch etwas Zeit. | Du löst die meisten Rechenaufgaben richtig, brauchst aber noch etwas Zeit.
3
_ rechnet noch häufig mit den Fingern. | Du rechnest noch häufig mit den Fingern.
Beim Zehnerübergang macht _ noch Fehler. | Beim Zehnerübergang machst Du noch Fehler.
4
_ hat noch große Schwierigkeiten, Mengen und Zahlen zu erfassen. | Du hast noch große Schwierigkeiten, Mengen und Zahlen zu erfassen.
_ braucht beim Rechnen viel Anschauungsmaterial und Hilfe. | Du brauchst beim Rechnen viel Anschauungsmaterial und Hilfe.
= 3-4
1
_ rechnet im erweiterten Zahlenraum sicher und gewandt. | Du rechnest im erweiterten Zahlenraum sicher und gewandt.
_ beherrscht die schriftlichen Rechenverfahren fehlerfrei. | Du beherrschst die schriftlichen Rechenverfahren fehlerfrei.
Kopfrechenaufgaben löst _ schnell und sicher. | Kopfrechenaufgaben löst Du schnell und sicher.
2
_ wendet die schriftlichen Rechenverfahren meist sicher an. | Du wendest die schriftlichen Rechenverfahren meist sicher an.
Beim Kopfrechnen ist _ überwiegend sicher. | Beim Kopfrechnen bist Du überwiegend sicher.
3
Bei den schriftlichen Rechenverfahren macht _ noch häufig Fehler. | Bei den schriftlichen Rechenverfahren machst Du noch häufig Fehler.
Das Einmaleins sollte _ weiter üben. | Übe das Einmaleins weiter!
4
_ fehlen noch wichtige Grundlagen im Rechnen. | Dir fehlen noch wichtige Grundlagen im Rechnen.
_ kann das Einmaleins noch nicht sicher und braucht viel Zeit für einfache Aufgaben. | Du kannst das Einmaleins noch nicht sicher und brauchst viel Zeit für einfache Aufgaben.

@ Fächer | Mathematik | Geometrie
= 1-4
1
_ erkennt und benennt geometrische Formen und Körper sicher. | Du erkennst und benennst geometrische Formen und Körper sicher.
_ zeichnet mit Lineal und Geodreieck genau. | Du zeichnest mit Lineal und Geodreieck genau.
2
_ kennt die wichtigsten geometrischen Formen. | Du kennst die wichtigsten geometrischen Formen.
Beim Zeichnen arbeitet _ meist genau. | Beim Zeichnen arbeitest Du meist genau.
3
_ verwechselt noch einige geometrische Formen. | Du verwechselst noch einige geometrische Formen.
_s Zeichnungen sind oft ungenau. | Deine Zeichnungen sind oft ungenau.
= 5-10
1
_ löst geometrische Aufgaben sicher und begründet #seine/ihre# Lösungswege nachvollziehbar. | Du löst geometrische Aufgaben sicher und begründest Deine Lösungswege nachvollziehbar.
_ konstruiert Figuren exakt und berechnet Flächen und Körper fehlerfrei. | Du konstruierst Figuren exakt und berechnest Flächen und Körper fehlerfrei.
2
_ berechnet Flächen und Rauminhalte meist richtig. | Du berechnest Flächen und Rauminhalte meist richtig.
Konstruktionen gelingen _ in der Regel gut. | Konstruktionen gelingen Dir in der Regel gut.
3
_ hat Schwierigkeiten, sich Körper räumlich vorzustellen. | Du hast Schwierigkeiten, Dir Körper räumlich vorzustellen.
Bei Konstruktionen arbeitet _ oft zu ungenau. | Bei Konstruktionen arbeitest Du oft zu ungenau.

@ Fächer | Mathematik | Sachaufgaben
= 1-4
1
_ löst auch schwierige Sachaufgaben selbstständig. | Du löst auch schwierige Sachaufgaben selbstständig.
_ findet zu Sachaufgaben eigene, geschickte Lösungswege. | Du findest zu Sachaufgaben eigene, geschickte Lösungswege.
2
_ löst einfache Sachaufgaben sicher. | Du löst einfache Sachaufgaben sicher.
Bei mehrschrittigen Sachaufgaben braucht _ gelegentlich Hilfe. | Bei mehrschrittigen Sachaufgaben brauchst Du gelegentlich Hilfe.
3
Es fällt _ schwer, die Fragestellung einer Sachaufgabe zu erfassen. | Es fällt Dir schwer, die Fragestellung einer Sachaufgabe zu erfassen.
_ sollte Sachaufgaben genauer lesen und wichtige Angaben markieren. | Lies Sachaufgaben genauer und markiere wichtige Angaben!

@ Fächer | Mathematik | Brüche und Dezimalzahlen
= 5-6
1
_ rechnet sicher mit Brüchen und Dezimalzahlen. | Du rechnest sicher mit Brüchen und Dezimalzahlen.
_ wandelt Brüche und Dezimalzahlen mühelos ineinander um. | Du wandelst Brüche und Dezimalzahlen mühelos ineinander um.
2
_ beherrscht die Bruchrechnung überwiegend. | Du beherrschst die Bruchrechnung überwiegend.
Beim Rechnen mit Dezimalzahlen unterlaufen _ kleinere Fehler. | Beim Rechnen mit Dezimalzahlen unterlaufen Dir kleinere Fehler.
3
_ hat noch Schwierigkeiten beim Kürzen und Erweitern von Brüchen. | Du hast noch Schwierigkeiten beim Kürzen und Erweitern von Brüchen.
Die Rechenregeln für Brüche beherrscht _ noch nicht sicher. | Die Rechenregeln für Brüche beherrschst Du noch nicht sicher.

@ Fächer | Mathematik | Algebra und Funktionen
= 7-10
1
_ löst Gleichungen und Gleichungssysteme sicher. | Du löst Gleichungen und Gleichungssysteme sicher.
_ erkennt funktionale Zusammenhänge und stellt sie treffend dar. | Du erkennst funktionale Zusammenhänge und stellst sie treffend dar.
2
_ formt Terme meist fehlerfrei um. | Du formst Terme meist fehlerfrei um.
_ kann lineare Funktionen sicher zeichnen und deuten. | Du kannst lineare Funktionen sicher zeichnen und deuten.
3
Beim Umformen von Gleichungen unterlaufen _ häufig Fehler. | Beim Umformen von Gleichungen unterlaufen Dir häufig Fehler.
_ löst Standardaufgaben, hat aber Mühe mit Übertragungen. | Du löst Standardaufgaben, hast aber Mühe mit Übertragungen.
4
_ fehlen grundlegende Kenntnisse im Umgang mit Termen. | Dir fehlen grundlegende Kenntnisse im Umgang mit Termen.
_ muss die Grundlagen der Algebra gründlich wiederholen. | Du musst die Grundlagen der Algebra gründlich wiederholen.

@ Fächer | Sachunterricht | Natur und Technik
= 1-4
1
_ beobachtet Vorgänge in der Natur genau und beschreibt sie treffend. | Du beobachtest Vorgänge in der Natur genau und beschreibst sie treffend.
Bei Versuchen arbeitet _ umsichtig und zieht eigene Schlüsse. | Bei Versuchen arbeitest Du umsichtig und ziehst eigene Schlüsse.
Im „Forscherheft“ hat _ #seine/ihre# Beobachtungen vorbildlich festgehalten. | Im „Forscherheft“ hast Du Deine Beobachtungen vorbildlich festgehalten.
2
_ bringt eigenes Wissen ein und kann Versuche mit Hilfe durchführen. | Du bringst eigenes Wissen ein und kannst Versuche mit Hilfe durchführen.
_ kann Sachverhalte meist verständlich wiedergeben. | Du kannst Sachverhalte meist verständlich wiedergeben.
3
_ kann Gelerntes nur teilweise wiedergeben. | Du kannst Gelerntes nur teilweise wiedergeben.
Bei Versuchen braucht _ noch viel Anleitung. | Bei Versuchen brauchst Du noch viel Anleitung.

@ Fächer | Sachunterricht | Mensch und Gemeinschaft
= 1-4
1
_ zeigt großes Interesse an Fragen des Zusammenlebens und bringt sich mit eigenen Erfahrungen ein. | Du zeigst großes Interesse an Fragen des Zusammenlebens und bringst Dich mit eigenen Erfahrungen ein.
_ kennt sich in #seinem/ihrem# Heimatort sehr gut aus und kann einfache Karten lesen. | Du kennst Dich in Deinem Heimatort sehr gut aus und kannst einfache Karten lesen.
2
_ hat die behandelten Themen meist gut verstanden. | Du hast die behandelten Themen meist gut verstanden.
_ kennt die wichtigsten Verkehrsregeln und beachtet sie. | Du kennst die wichtigsten Verkehrsregeln und beachtest sie.
3
Es fällt _ schwer, Gelerntes auf neue Situationen zu übertragen. | Es fällt Dir schwer, Gelerntes auf neue Situationen zu übertragen.
_ sollte sich mehr mit den Themen des Unterrichts beschäftigen. | Beschäftige Dich mehr mit den Themen des Unterrichts!

@ Fächer | Englisch | Hören und Sprechen
= 3-4
1
_ versteht einfache englische Anweisungen und Geschichten mühelos. | Du verstehst einfache englische Anweisungen und Geschichten mühelos.
_ singt englische Lieder begeistert mit und spricht mit guter Aussprache. | Du singst englische Lieder begeistert mit und sprichst mit guter Aussprache.
2
_ versteht die meisten englischen Anweisungen. | Du verstehst die meisten englischen Anweisungen.
_ beteiligt sich gern an einfachen Dialogen. | Du beteiligst Dich gern an einfachen Dialogen.
3
_ braucht noch Hilfe, um englische Anweisungen zu verstehen. | Du brauchst noch Hilfe, um englische Anweisungen zu verstehen.
Es fällt _ schwer, sich auf Englisch zu äußern. | Es fällt Dir schwer, Dich auf Englisch zu äußern.
= 5-10
1
_ versteht gesprochenes Englisch sehr gut und äußert sich flüssig und weitgehend fehlerfrei. | Du verstehst gesprochenes Englisch sehr gut und äußerst Dich flüssig und weitgehend fehlerfrei.
_ beteiligt sich rege an Gesprächen in englischer Sprache. | Du beteiligst Dich rege an Gesprächen in englischer Sprache.
2
_ versteht Hörtexte gut und kann sich verständlich äußern. | Du verstehst Hörtexte gut und kannst Dich verständlich äußern.
Im Gespräch drückt sich _ meist angemessen aus. | Im Gespräch drückst Du Dich meist angemessen aus.
3
_ versteht einfache Hörtexte, äußert sich aber nur zögerlich. | Du verstehst einfache Hörtexte, äußerst Dich aber nur zögerlich.
_s Aussprache sollte sorgfältiger werden. | Deine Aussprache sollte sorgfältiger werden.
4
_ hat große Mühe, englische Hörtexte zu verstehen. | Du hast große Mühe, englische Hörtexte zu verstehen.
_ äußert sich auf Englisch kaum. | Du äußerst Dich auf Englisch kaum.

@ Fächer | Englisch | Wortschatz und Grammatik
= 5-10
1
_ verfügt über einen umfangreichen Wortschatz und wendet die Grammatik sicher an. | Du verfügst über einen umfangreichen Wortschatz und wendest die Grammatik sicher an.
_ lernt Vokabeln gründlich und setzt sie gezielt ein. | Du lernst Vokabeln gründlich und setzt sie gezielt ein.
2
_ beherrscht den gelernten Wortschatz überwiegend. | Du beherrschst den gelernten Wortschatz überwiegend.
Grammatische Strukturen wendet _ meist richtig an. | Grammatische Strukturen wendest Du meist richtig an.
3
_s Wortschatz weist Lücken auf. | Dein Wortschatz weist Lücken auf.
Bei der Anwendung der Grammatik ist _ noch unsicher. | Bei der Anwendung der Grammatik bist Du noch unsicher.
4
_ muss Vokabeln regelmäßiger lernen. | Du musst Vokabeln regelmäßiger lernen.
_ beherrscht grundlegende grammatische Strukturen noch nicht. | Du beherrschst grundlegende grammatische Strukturen noch nicht.

@ Fächer | Naturwissenschaften | Biologie
= 5-10
1
_ verfügt über fundiertes Fachwissen in Biologie und wendet es sicher an. | Du verfügst über fundiertes Fachwissen in Biologie und wendest es sicher an.
Beim Mikroskopieren arbeitet _ sorgfältig und fertigt genaue Zeichnungen an. | Beim Mikroskopieren arbeitest Du sorgfältig und fertigst genaue Zeichnungen an.
2
_ hat die biologischen Inhalte überwiegend gut verstanden. | Du hast die biologischen Inhalte überwiegend gut verstanden.
_ kann Fachbegriffe meist richtig verwenden. | Du kannst Fachbegriffe meist richtig verwenden.
3
_ hat Lücken im biologischen Grundwissen. | Du hast Lücken im biologischen Grundwissen.
Fachbegriffe verwendet _ noch unsicher. | Fachbegriffe verwendest Du noch unsicher.

@ Fächer | Naturwissenschaften | Physik
= 7-10
1
_ plant physikalische Versuche selbstständig und wertet sie genau aus. | Du planst physikalische Versuche selbstständig und wertest sie genau aus.
_ erklärt physikalische Zusammenhänge sicher mit Fachbegriffen. | Du erklärst physikalische Zusammenhänge sicher mit Fachbegriffen.
2
_ führt Versuche nach Anleitung sicher durch. | Du führst Versuche nach Anleitung sicher durch.
Physikalische Formeln wendet _ meist richtig an. | Physikalische Formeln wendest Du meist richtig an.
3
_ hat Mühe, physikalische Vorgänge zu erklären. | Du hast Mühe, physikalische Vorgänge zu erklären.
Bei Rechnungen mit Formeln braucht _ noch Unterstützung. | Bei Rechnungen mit Formeln brauchst Du noch Unterstützung.

@ Fächer | Naturwissenschaften | Chemie
= 7-10
1
_ beherrscht die chemische Fachsprache sicher und arbeitet im Labor umsichtig. | Du beherrschst die chemische Fachsprache sicher und arbeitest im Labor umsichtig.
_ stellt Reaktionsgleichungen fehlerfrei auf. | Du stellst Reaktionsgleichungen fehlerfrei auf.
2
_ beachtet die Sicherheitsregeln und führt Versuche ordentlich durch. | Du beachtest die Sicherheitsregeln und führst Versuche ordentlich durch.
_ kann einfache Reaktionen meist richtig beschreiben. | Du kannst einfache Reaktionen meist richtig beschreiben.
3
Reaktionsgleichungen bereiten _ noch Schwierigkeiten. | Reaktionsgleichungen bereiten Dir noch Schwierigkeiten.
_ muss die Sicherheitsregeln im Labor gewissenhafter beachten. | Du musst die Sicherheitsregeln im Labor gewissenhafter beachten.

@ Fächer | Gesellschaftslehre | Geschichte
= 5-10
1
_ verfügt über gutes historisches Wissen und ordnet Ereignisse sicher zeitlich ein. | Du verfügst über gutes historisches Wissen und ordnest Ereignisse sicher zeitlich ein.
_ wertet Quellen selbstständig und kritisch aus. | Du wertest Quellen selbstständig und kritisch aus.
2
_ kennt die wichtigsten Ereignisse der behandelten Epochen. | Du kennst die wichtigsten Ereignisse der behandelten Epochen.
Mit Hilfe kann _ Quellen sinnvoll auswerten. | Mit Hilfe kannst Du Quellen sinnvoll auswerten.
3
_ hat Schwierigkeiten, historische Zusammenhänge zu erfassen. | Du hast Schwierigkeiten, historische Zusammenhänge zu erfassen.
Es fällt _ schwer, Ereignisse zeitlich einzuordnen. | Es fällt Dir schwer, Ereignisse zeitlich einzuordnen.

@ Fächer | Gesellschaftslehre | Erdkunde
= 5-10
1
_ orientiert sich sicher auf Karten und im Atlas. | Du orientierst Dich sicher auf Karten und im Atlas.
_ erklärt geographische Zusammenhänge anschaulich. | Du erklärst geographische Zusammenhänge anschaulich.
2
_ arbeitet mit dem Atlas meist sicher. | Du arbeitest mit dem Atlas meist sicher.
_ kennt die behandelten Räume und ihre Merkmale. | Du kennst die behandelten Räume und ihre Merkmale.
3
Die Arbeit mit Karten bereitet _ noch Mühe. | Die Arbeit mit Karten bereitet Dir noch Mühe.
_s topographische Kenntnisse sind lückenhaft. | Deine topographischen Kenntnisse sind lückenhaft.

@ Fächer | Kunst |
= 1-10
1
_ gestaltet #seine/ihre# Bilder fantasievoll und mit viel Liebe zum Detail. | Du gestaltest Deine Bilder fantasievoll und mit viel Liebe zum Detail.
_ setzt Farben und Formen gezielt und einfallsreich ein. | Du setzt Farben und Formen gezielt und einfallsreich ein.
2
_ arbeitet im Kunstunterricht gern und sorgfältig. | Du arbeitest im Kunstunterricht gern und sorgfältig.
_s Arbeiten zeigen gute Ideen. | Deine Arbeiten zeigen gute Ideen.
3
_ arbeitet im Kunstunterricht oft wenig sorgfältig. | Du arbeitest im Kunstunterricht oft wenig sorgfältig.
_ beendet #seine/ihre# Arbeiten häufig nicht. | Du beendest Deine Arbeiten häufig nicht.

@ Fächer | Musik |
= 1-10
1
_ singt mit Freude und sicherer Stimme. | Du singst mit Freude und sicherer Stimme.
_ musiziert mit großer Begeisterung und kennt sich in der Musiklehre gut aus. | Du musizierst mit großer Begeisterung und kennst Dich in der Musiklehre gut aus.
2
_ beteiligt sich gern am Singen und Musizieren. | Du beteiligst Dich gern am Singen und Musizieren.
_ hört Musikstücke aufmerksam und beschreibt sie passend. | Du hörst Musikstücke aufmerksam und beschreibst sie passend.
3
_ beteiligt sich nur zögerlich am Singen. | Du beteiligst Dich nur zögerlich am Singen.
Beim Musizieren fällt es _ schwer, im Takt zu bleiben. | Beim Musizieren fällt es Dir schwer, im Takt zu bleiben.

@ Fächer | Sport |
= 1-10
1
_ ist sehr sportlich und zeigt in allen Bereichen hervorragende Leistungen. | Du bist sehr sportlich und zeigst in allen Bereichen hervorragende Leistungen.
_ verhält sich bei Mannschaftsspielen stets fair. | Du verhältst Dich bei Mannschaftsspielen stets fair.
2
_ bewegt sich geschickt und macht bei allen Übungen bereitwillig mit. | Du bewegst Dich geschickt und machst bei allen Übungen bereitwillig mit.
_ zeigt im Sportunterricht gute Leistungen. | Du zeigst im Sportunterricht gute Leistungen.
3
_ macht im Sportunterricht mit, zeigt aber wenig Ehrgeiz. | Du machst im Sportunterricht mit, zeigst aber wenig Ehrgeiz.
Bei Spielen kann _ mit Niederlagen noch nicht gut umgehen. | Bei Spielen kannst Du mit Niederlagen noch nicht gut umgehen.
4
_ vergisst häufig #sein/ihr# Sportzeug. | Du vergisst häufig Dein Sportzeug.
_ beteiligt sich am Sportunterricht nur widerwillig. | Du beteiligst Dich am Sportunterricht nur widerwillig.
"""

# ---------------------------------------------------------------------------
# Standard sentences.  A standard sentence has no final full stop: the phrase
# window adds "." or ", " and the chosen appendix, so every appendix continues
# the sentence in lower case and ends with the full stop.
#
#   # category                 (category numbers count up from 1)
#   * standard sentence        (sentence numbers count up from 1)
#   + appendix                 (appendix numbers count up from 1 per sentence)
# ---------------------------------------------------------------------------

STANDARD = """
# Arbeitsgemeinschaften
* _ nahm regelmäßig an einer Arbeitsgemeinschaft teil
+ in der #er/sie# großen Einsatz zeigte.
+ wo #er/sie# mit viel Freude eigene Ideen einbrachte.
+ wobei #er/sie# durch #seine/ihre# Ausdauer auffiel.
* _ wirkte im Schulchor mit
+ was #ihm/ihr# sichtlich Freude bereitete.
+ wo #er/sie# bei mehreren Auftritten sicher mitsang.
* _ arbeitete in der Redaktion der Schülerzeitung mit
+ für die #er/sie# mehrere gelungene Beiträge schrieb.
+ wobei #er/sie# viel Verantwortung übernahm.

# Ämter und Dienste
* _ war in diesem Schuljahr #Klassensprecher/Klassensprecherin#
+ wobei #er/sie# die Anliegen der Klasse umsichtig vertrat.
+ ein Amt, das #er/sie# mit großem Verantwortungsbewusstsein ausfüllte.
* _ engagierte sich als #Streitschlichter/Streitschlichterin#
+ wofür #er/sie# eine eigene Ausbildung abgeschlossen hat.
+ wobei #er/sie# viel Einfühlungsvermögen bewies.
* _ übernahm den Dienst in der Schulbücherei
+ den #er/sie# zuverlässig und freundlich versah.

# Fehlzeiten
* _ fehlte im Berichtszeitraum häufig
+ wodurch Lücken im Lernstoff entstanden sind.
+ was sich auf #seine/ihre# Leistungen ausgewirkt hat.
+ meist wegen Krankheit.
* _ war längere Zeit erkrankt
+ hat den versäumten Stoff aber selbstständig nachgeholt.
+ weshalb in einigen Fächern keine Note erteilt werden konnte.
* _ kam mehrfach verspätet zum Unterricht
+ wodurch #er/sie# wichtige Informationen versäumte.

# Förderung
* _ nahm an einer zusätzlichen Leseförderung teil
+ durch die #er/sie# deutliche Fortschritte gemacht hat.
+ die im nächsten Schuljahr fortgesetzt werden sollte.
* _ erhielt Förderunterricht in Mathematik
+ der #ihm/ihr# geholfen hat, Lücken zu schließen.
+ den #er/sie# regelmäßig und gern besuchte.
* Für _ wurde ein individueller Förderplan erstellt
+ der mit den Eltern besprochen wurde.
+ dessen Ziele weitgehend erreicht wurden.
* _ besuchte den Kurs „Deutsch als Zweitsprache“
+ in dem #er/sie# #seinen/ihren# Wortschatz erheblich erweitern konnte.

# Schulwechsel
* _ verlässt zum Ende des Schuljahres unsere Schule
+ da #seine/ihre# Familie in einen anderen Ort zieht.
+ um an eine weiterführende Schule zu wechseln.
+ und wir wünschen #ihm/ihr# für den weiteren Weg alles Gute.
* _ kam im Laufe des Schuljahres neu in unsere Klasse
+ in der #er/sie# sich rasch eingelebt hat.
+ weshalb die Beurteilung nur einen kurzen Zeitraum umfasst.

# Versetzung
* _ wird in die nächste Klassenstufe versetzt
+ da #seine/ihre# Leistungen insgesamt den Anforderungen entsprechen.
+ wobei #er/sie# in den Ferien den Lernstoff in Mathematik wiederholen sollte.
* _ wird nicht versetzt
+ da #seine/ihre# Leistungen in mehreren Fächern nicht ausreichen.
+ hat aber im kommenden Schuljahr die Gelegenheit, Lücken in Ruhe zu schließen.
* Die Versetzung von _ ist gefährdet
+ falls sich #seine/ihre# Leistungen in Deutsch und Mathematik nicht verbessern.
+ doch bei entsprechendem Einsatz ist das Klassenziel noch zu erreichen.
* _ wiederholt freiwillig die Klassenstufe
+ um #seine/ihre# Grundlagen zu festigen.
"""

# ---------------------------------------------------------------------------
# Head grades.  Criterion numbers (SGN): main category digit, sub category
# digit, criterion digit.  The rating sentences stand in school-mark order,
# mark 1 (best) first.  The Du form goes to the report unchanged, so it holds
# neither gender alternatives nor name placeholders.
#
#   ! main category
#   ? sub category
#   > criterion text              (editable in the head-grade window)
#   normal form | Du form         five lines, marks 1 to 5
# ---------------------------------------------------------------------------

HEADGRADES = """
! Arbeitsverhalten
? Lernbereitschaft
> Beteiligt sich aktiv am Unterricht
_ beteiligte sich stets sehr aktiv und mit eigenen Ideen am Unterricht. | Du hast Dich stets sehr aktiv und mit eigenen Ideen am Unterricht beteiligt.
_ beteiligte sich regelmäßig und mit guten Beiträgen am Unterricht. | Du hast Dich regelmäßig und mit guten Beiträgen am Unterricht beteiligt.
_ beteiligte sich im Allgemeinen am Unterricht. | Du hast Dich im Allgemeinen am Unterricht beteiligt.
_ beteiligte sich nur gelegentlich am Unterricht. | Du hast Dich nur gelegentlich am Unterricht beteiligt.
_ beteiligte sich kaum am Unterricht. | Du hast Dich kaum am Unterricht beteiligt.
> Zeigt Interesse an neuen Inhalten
#Er/Sie# zeigte großes Interesse an allen neuen Inhalten. | Du hast großes Interesse an allen neuen Inhalten gezeigt.
#Er/Sie# war an neuen Inhalten meist interessiert. | Du warst an neuen Inhalten meist interessiert.
#Sein/Ihr# Interesse an neuen Inhalten war wechselhaft. | Dein Interesse an neuen Inhalten war wechselhaft.
#Er/Sie# zeigte nur selten Interesse an neuen Inhalten. | Du hast nur selten Interesse an neuen Inhalten gezeigt.
Neue Inhalte weckten kaum #sein/ihr# Interesse. | Neue Inhalte haben kaum Dein Interesse geweckt.
> Strengt sich auch bei Schwierigkeiten an
Auch bei Schwierigkeiten strengte #er/sie# sich stets beharrlich an. | Auch bei Schwierigkeiten hast Du Dich stets beharrlich angestrengt.
Bei Schwierigkeiten gab #er/sie# meist nicht auf. | Bei Schwierigkeiten hast Du meist nicht aufgegeben.
Bei Schwierigkeiten brauchte #er/sie# oft Ermutigung, um weiterzuarbeiten. | Bei Schwierigkeiten hast Du oft Ermutigung gebraucht, um weiterzuarbeiten.
Bei Schwierigkeiten gab #er/sie# häufig schnell auf. | Bei Schwierigkeiten hast Du häufig schnell aufgegeben.
Schwierigen Aufgaben wich #er/sie# meist aus. | Schwierigen Aufgaben bist Du meist ausgewichen.
? Arbeitsweise
> Arbeitet sorgfältig und genau
_ arbeitete stets äußerst sorgfältig und genau. | Du hast stets äußerst sorgfältig und genau gearbeitet.
_ arbeitete sorgfältig und genau. | Du hast sorgfältig und genau gearbeitet.
_ arbeitete meist sorgfältig. | Du hast meist sorgfältig gearbeitet.
_ arbeitete oft flüchtig und ungenau. | Du hast oft flüchtig und ungenau gearbeitet.
_ arbeitete fast immer nachlässig. | Du hast fast immer nachlässig gearbeitet.
> Führt Hefte und Mappen ordentlich
#Seine/Ihre# Hefte und Mappen führte #er/sie# vorbildlich. | Deine Hefte und Mappen hast Du vorbildlich geführt.
#Seine/Ihre# Hefte und Mappen waren ordentlich geführt. | Deine Hefte und Mappen waren ordentlich geführt.
#Seine/Ihre# Hefte und Mappen waren im Ganzen ordentlich. | Deine Hefte und Mappen waren im Ganzen ordentlich.
#Seine/Ihre# Hefte und Mappen waren häufig unvollständig. | Deine Hefte und Mappen waren häufig unvollständig.
#Seine/Ihre# Hefte und Mappen waren lückenhaft und ungeordnet. | Deine Hefte und Mappen waren lückenhaft und ungeordnet.
> Arbeitet konzentriert und ausdauernd
#Er/Sie# arbeitete jederzeit konzentriert und ausdauernd. | Du hast jederzeit konzentriert und ausdauernd gearbeitet.
#Er/Sie# arbeitete überwiegend konzentriert und ausdauernd. | Du hast überwiegend konzentriert und ausdauernd gearbeitet.
Bei längeren Aufgaben ließ #seine/ihre# Konzentration nach. | Bei längeren Aufgaben ließ Deine Konzentration nach.
#Er/Sie# ließ sich leicht ablenken und arbeitete wenig ausdauernd. | Du hast Dich leicht ablenken lassen und wenig ausdauernd gearbeitet.
#Er/Sie# konnte sich kaum auf #seine/ihre# Arbeit konzentrieren. | Du konntest Dich kaum auf Deine Arbeit konzentrieren.
> Arbeitet in angemessenem Tempo
#Er/Sie# arbeitete zügig und dabei gründlich. | Du hast zügig und dabei gründlich gearbeitet.
#Er/Sie# erledigte #seine/ihre# Aufgaben in angemessener Zeit. | Du hast Deine Aufgaben in angemessener Zeit erledigt.
#Sein/Ihr# Arbeitstempo war nicht immer angemessen. | Dein Arbeitstempo war nicht immer angemessen.
#Er/Sie# wurde mit #seinen/ihren# Aufgaben oft nicht rechtzeitig fertig. | Du bist mit Deinen Aufgaben oft nicht rechtzeitig fertig geworden.
#Er/Sie# wurde mit #seinen/ihren# Aufgaben fast nie fertig. | Du bist mit Deinen Aufgaben fast nie fertig geworden.
? Selbstständigkeit
> Arbeitet ohne ständige Hilfe
_ arbeitete stets selbstständig und fand eigene Lösungswege. | Du hast stets selbstständig gearbeitet und eigene Lösungswege gefunden.
_ arbeitete weitgehend selbstständig. | Du hast weitgehend selbstständig gearbeitet.
_ benötigte bei der Arbeit gelegentlich Hilfe. | Du hast bei der Arbeit gelegentlich Hilfe benötigt.
_ benötigte bei der Arbeit häufig Hilfe. | Du hast bei der Arbeit häufig Hilfe benötigt.
_ konnte kaum ohne Hilfe arbeiten. | Du konntest kaum ohne Hilfe arbeiten.
> Hat Arbeitsmaterial vollständig dabei
#Sein/Ihr# Arbeitsmaterial hatte #er/sie# immer vollständig dabei. | Dein Arbeitsmaterial hattest Du immer vollständig dabei.
#Sein/Ihr# Arbeitsmaterial war fast immer vollständig. | Dein Arbeitsmaterial war fast immer vollständig.
#Sein/Ihr# Arbeitsmaterial war meist vollständig. | Dein Arbeitsmaterial war meist vollständig.
#Er/Sie# vergaß häufig #sein/ihr# Arbeitsmaterial. | Du hast häufig Dein Arbeitsmaterial vergessen.
#Sein/Ihr# Arbeitsmaterial fehlte regelmäßig. | Dein Arbeitsmaterial fehlte regelmäßig.
> Erledigt Hausaufgaben zuverlässig
#Seine/Ihre# Hausaufgaben erledigte #er/sie# stets vollständig und sorgfältig. | Deine Hausaufgaben hast Du stets vollständig und sorgfältig erledigt.
#Seine/Ihre# Hausaufgaben erledigte #er/sie# zuverlässig. | Deine Hausaufgaben hast Du zuverlässig erledigt.
#Er/Sie# erledigte #seine/ihre# Hausaufgaben in der Regel. | Du hast Deine Hausaufgaben in der Regel erledigt.
#Seine/Ihre# Hausaufgaben waren oft unvollständig. | Deine Hausaufgaben waren oft unvollständig.
#Seine/Ihre# Hausaufgaben fehlten häufig. | Deine Hausaufgaben fehlten häufig.

! Sozialverhalten
? Zusammenarbeit
> Arbeitet im Team gut mit anderen
_ arbeitete in jeder Gruppe hervorragend mit anderen zusammen. | Du hast in jeder Gruppe hervorragend mit anderen zusammengearbeitet.
_ arbeitete gut mit anderen zusammen. | Du hast gut mit anderen zusammengearbeitet.
_ arbeitete im Allgemeinen gut mit anderen zusammen. | Du hast im Allgemeinen gut mit anderen zusammengearbeitet.
Die Zusammenarbeit mit anderen gelang _ nur gelegentlich. | Die Zusammenarbeit mit anderen ist Dir nur gelegentlich gelungen.
Die Zusammenarbeit mit anderen gelang _ kaum. | Die Zusammenarbeit mit anderen ist Dir kaum gelungen.
> Hilft anderen bereitwillig
#Er/Sie# half anderen stets bereitwillig und umsichtig. | Du hast anderen stets bereitwillig und umsichtig geholfen.
#Er/Sie# half anderen gern. | Du hast anderen gern geholfen.
#Er/Sie# half anderen, wenn #er/sie# darum gebeten wurde. | Du hast anderen geholfen, wenn Du darum gebeten wurdest.
#Er/Sie# half anderen nur selten. | Du hast anderen nur selten geholfen.
#Er/Sie# war kaum bereit, anderen zu helfen. | Du warst kaum bereit, anderen zu helfen.
> Hält sich an Gesprächsregeln
Die Gesprächsregeln hielt #er/sie# stets vorbildlich ein. | Die Gesprächsregeln hast Du stets vorbildlich eingehalten.
Die Gesprächsregeln hielt #er/sie# gut ein. | Die Gesprächsregeln hast Du gut eingehalten.
Die Gesprächsregeln hielt #er/sie# meistens ein. | Die Gesprächsregeln hast Du meistens eingehalten.
An die Gesprächsregeln musste #er/sie# oft erinnert werden. | An die Gesprächsregeln musstest Du oft erinnert werden.
Die Gesprächsregeln beachtete #er/sie# kaum. | Die Gesprächsregeln hast Du kaum beachtet.
? Verantwortung
> Hält Regeln und Absprachen ein
_ hielt sich stets zuverlässig an Regeln und Absprachen. | Du hast Dich stets zuverlässig an Regeln und Absprachen gehalten.
_ hielt sich an Regeln und Absprachen. | Du hast Dich an Regeln und Absprachen gehalten.
_ hielt sich meistens an Regeln und Absprachen. | Du hast Dich meistens an Regeln und Absprachen gehalten.
_ musste häufig an Regeln und Absprachen erinnert werden. | Du musstest häufig an Regeln und Absprachen erinnert werden.
_ hielt sich kaum an Regeln und Absprachen. | Du hast Dich kaum an Regeln und Absprachen gehalten.
> Erledigt übernommene Aufgaben
Übernommene Aufgaben erledigte #er/sie# stets gewissenhaft und selbstständig. | Übernommene Aufgaben hast Du stets gewissenhaft und selbstständig erledigt.
Übernommene Aufgaben erledigte #er/sie# zuverlässig. | Übernommene Aufgaben hast Du zuverlässig erledigt.
Übernommene Aufgaben erledigte #er/sie# meist zuverlässig. | Übernommene Aufgaben hast Du meist zuverlässig erledigt.
Übernommene Aufgaben erledigte #er/sie# oft erst nach Aufforderung. | Übernommene Aufgaben hast Du oft erst nach Aufforderung erledigt.
Übernommene Aufgaben erledigte #er/sie# kaum. | Übernommene Aufgaben hast Du kaum erledigt.
> Geht sorgsam mit Sachen um
Mit eigenen und fremden Sachen ging #er/sie# stets sehr sorgsam um. | Mit eigenen und fremden Sachen bist Du stets sehr sorgsam umgegangen.
Mit eigenen und fremden Sachen ging #er/sie# sorgsam um. | Mit eigenen und fremden Sachen bist Du sorgsam umgegangen.
Mit eigenen und fremden Sachen ging #er/sie# meist sorgsam um. | Mit eigenen und fremden Sachen bist Du meist sorgsam umgegangen.
Mit eigenen und fremden Sachen ging #er/sie# oft achtlos um. | Mit eigenen und fremden Sachen bist Du oft achtlos umgegangen.
Mit eigenen und fremden Sachen ging #er/sie# nachlässig um. | Mit eigenen und fremden Sachen bist Du nachlässig umgegangen.
? Konfliktverhalten
> Löst Konflikte friedlich
_ löste Konflikte stets friedlich und half auch anderen dabei. | Du hast Konflikte stets friedlich gelöst und auch anderen dabei geholfen.
_ löste Konflikte friedlich. | Du hast Konflikte friedlich gelöst.
_ löste Konflikte meist friedlich. | Du hast Konflikte meist friedlich gelöst.
_ brauchte häufig Hilfe, um Konflikte friedlich zu lösen. | Du hast häufig Hilfe gebraucht, um Konflikte friedlich zu lösen.
_ war häufig in Streit verwickelt und trug ihn nicht friedlich aus. | Du warst häufig in Streit verwickelt und hast ihn nicht friedlich ausgetragen.
> Nimmt Kritik sachlich an
Kritik nahm #er/sie# stets sachlich an und setzte sie um. | Kritik hast Du stets sachlich angenommen und umgesetzt.
Kritik nahm #er/sie# sachlich an. | Kritik hast Du sachlich angenommen.
Kritik nahm #er/sie# meist sachlich an. | Kritik hast Du meist sachlich angenommen.
Mit Kritik konnte #er/sie# oft nur schwer umgehen. | Mit Kritik konntest Du oft nur schwer umgehen.
Kritik wies #er/sie# meist ab. | Kritik hast Du meist abgewiesen.
> Achtet andere und ihre Meinung
Andere und ihre Meinung achtete #er/sie# jederzeit. | Andere und ihre Meinung hast Du jederzeit geachtet.
#Er/Sie# begegnete anderen und ihrer Meinung mit Respekt. | Du bist anderen und ihrer Meinung mit Respekt begegnet.
#Er/Sie# begegnete anderen meist mit Respekt. | Du bist anderen meist mit Respekt begegnet.
Die Meinung anderer ließ #er/sie# oft nicht gelten. | Die Meinung anderer hast Du oft nicht gelten lassen.
#Er/Sie# ging mit anderen häufig respektlos um. | Du bist mit anderen häufig respektlos umgegangen.
"""

# Characters that would break a field, a category line or a pipe list.
FORBIDDEN_IN_NAMES = (":", "\\", "|", "#", "_", ",", "'")


class DataError(Exception):
    pass


def fail(message):
    raise DataError(message)


def source_lines(text):
    for number, raw in enumerate(text.splitlines(), 1):
        line = raw.strip()
        if line:
            yield number, line


def split_pair(number, line):
    parts = [p.strip() for p in line.split(" | ")]
    if len(parts) != 2 or not all(parts):
        fail(f"line {number}: expected 'normal form | Du form': {line}")
    return parts


def check_template(where, text, allow_markers=True):
    if "\t" in text:
        fail(f"{where}: tab inside a text")
    if text.count("#") % 2:
        fail(f"{where}: unpaired '#': {text}")
    for alt in re.findall(r"#([^#]*)#", text):
        if alt.count("/") != 1:
            fail(f"{where}: a gender alternative needs one '/': #{alt}#")
    if not allow_markers and ("#" in text or "_" in text):
        fail(f"{where}: the Du form is sent as stored and may hold no markers: {text}")


def check_name(where, name):
    for ch in FORBIDDEN_IN_NAMES:
        if ch in name:
            fail(f"{where}: category name holds {ch!r}: {name}")


def parse_phrases(text):
    """Returns the phrase groups in file order."""
    groups = []
    path = None
    class_range = None
    group = None
    main_bases = {}
    numbers = {}  # (super, main, sub, section) -> group number
    next_in_main = {}
    for number, line in source_lines(text):
        if line.startswith("@"):
            fields = [p.strip() for p in line[1:].split("|")]
            if len(fields) != 3 or not fields[0] or not fields[1]:
                fail(f"line {number}: expected '@ super | main | sub'")
            for name in fields:
                check_name(f"line {number}", name)
            path = tuple(fields)
            main = path[1]
            if main not in main_bases:
                main_bases[main] = 100 * (len(main_bases) + 1)
                next_in_main[main] = 1
            class_range = None
            group = None
        elif line.startswith("="):
            first, last = (int(v) for v in line[1:].split("-"))
            if not 1 <= first <= last <= 10:
                fail(f"line {number}: bad class range {line}")
            class_range = (first, last)
            group = None
        elif re.fullmatch(r"\d", line):
            if path is None or class_range is None:
                fail(f"line {number}: section before category path and class range")
            section = int(line)
            key = path + (section,)
            if key not in numbers:
                main = path[1]
                if next_in_main[main] > 99:
                    fail(f"line {number}: more than 99 groups in {main}")
                numbers[key] = main_bases[main] + next_in_main[main]
                next_in_main[main] += 1
            group = {
                "super": path[0], "main": path[1], "sub": path[2],
                "section": section, "nr": numbers[key],
                "first": class_range[0], "last": class_range[1],
                "variants": [],
            }
            groups.append(group)
        else:
            if group is None:
                fail(f"line {number}: variant outside a group")
            normal, du = split_pair(number, line)
            check_template(f"line {number}", normal)
            check_template(f"line {number}", du)
            group["variants"].append((normal, du))
    return groups


def check_groups(groups):
    keys = set()
    for g in groups:
        where = f"group {g['nr']} ({g['first']}-{g['last']})"
        if not g["variants"]:
            fail(f"{where}: no variant")
        key = (g["nr"], g["first"], g["last"])
        if key in keys:
            fail(f"{where}: group key used twice")
        keys.add(key)
    for level in range(1, 11):
        seen_numbers = {}
        seen_places = {}
        for g in groups:
            if not g["first"] <= level <= g["last"]:
                continue
            where = f"class {level}, group {g['nr']}"
            if g["nr"] in seen_numbers:
                fail(f"{where}: two groups with this number apply")
            seen_numbers[g["nr"]] = g
            place = (g["super"], g["main"], g["sub"], g["section"])
            if place in seen_places:
                fail(f"{where}: two groups at one place in the tree apply")
            seen_places[place] = g
        # Every sub category must be reachable through the category lists,
        # which show only sections 0 and 1, and must not show twice there.
        subs = {}
        for (sup, main, sub, section) in seen_places:
            subs.setdefault((sup, main, sub), set()).add(section)
        for path, sections in subs.items():
            listed = sections & {0, 1}
            if len(listed) != 1:
                fail(f"class {level}, {path}: needs exactly one of sections 0 and 1")
        if not seen_numbers:
            fail(f"class {level}: no phrase group applies")


def parse_standard(text):
    rows = []
    category = None
    cat_nr = 0
    sentence_nr = 0
    appendix_nr = 0
    for number, line in source_lines(text):
        tag, body = line[0], line[1:].strip()
        if not body:
            fail(f"line {number}: empty text")
        check_template(f"line {number}", body)
        if tag == "#":
            check_name(f"line {number}", body)
            category = body
            cat_nr += 1
            sentence_nr = 0
        elif tag == "*":
            if category is None:
                fail(f"line {number}: sentence before its category")
            if body.endswith("."):
                fail(f"line {number}: a standard sentence takes no full stop")
            sentence_nr += 1
            appendix_nr = 0
            rows.append((category, cat_nr, sentence_nr, 0, body))
        elif tag == "+":
            if sentence_nr == 0:
                fail(f"line {number}: appendix before its sentence")
            if not body.endswith(".") or not body[0].islower():
                fail(f"line {number}: an appendix starts in lower case and ends with '.'")
            appendix_nr += 1
            rows.append((category, cat_nr, sentence_nr, appendix_nr, body))
        else:
            fail(f"line {number}: unknown tag {tag!r}")
    return rows


def parse_headgrades(text):
    rows = []
    main = sub = None
    main_nr = sub_nr = crit_nr = 0
    sentences = None
    sub_names = set()

    def close_criterion():
        if sentences is not None and len(sentences) != 5:
            fail(f"criterion {rows[-1 - len(sentences)][2]}: needs five rating sentences")

    for number, line in source_lines(text):
        tag, body = line[0], line[1:].strip()
        if tag == "!":
            close_criterion()
            sentences = None
            check_name(f"line {number}", body)
            main = body
            main_nr += 1
            sub_nr = 0
        elif tag == "?":
            close_criterion()
            sentences = None
            check_name(f"line {number}", body)
            if body.lower() in sub_names:
                fail(f"line {number}: sub category {body} under two main categories")
            sub_names.add(body.lower())
            sub = body
            sub_nr += 1
            crit_nr = 0
        elif tag == ">":
            close_criterion()
            if sub is None:
                fail(f"line {number}: criterion before its sub category")
            check_template(f"line {number}", body, allow_markers=False)
            crit_nr += 1
            if sub_nr > 9 or crit_nr > 9:
                fail(f"line {number}: more than nine sub categories or criteria")
            sgn = main_nr * 100 + sub_nr * 10 + crit_nr
            rows.append((main, sub, sgn, 0, body, body, "1"))
            sentences = []
        else:
            if sentences is None:
                fail(f"line {number}: rating sentence outside a criterion")
            normal, du = split_pair(number, line)
            check_template(f"line {number}", normal)
            check_template(f"line {number}", du, allow_markers=False)
            sentences.append((normal, du))
            sgn = rows[-len(sentences)][2]
            rows.append((main, sub, sgn, len(sentences), normal, du, "0"))
    close_criterion()
    return rows


def encode_table(records):
    text = "".join("\t".join(str(f) for f in rec) + "\r" for rec in records)
    try:
        return text.encode("mac_roman")
    except UnicodeEncodeError as err:
        fail(f"not representable in Mac Roman: {text[err.start:err.end]!r}")


def phrase_records(groups):
    for g in groups:
        for position, (normal, du) in enumerate(g["variants"], 1):
            # Field 4 is not read by the import; it holds the variant's
            # position in its group as a reading aid.
            yield (g["super"], g["section"], g["nr"], position, g["main"], g["sub"],
                   normal, du, g["first"], g["last"])


def main():
    groups = parse_phrases(PHRASES)
    check_groups(groups)
    standard = parse_standard(STANDARD)
    headgrades = parse_headgrades(HEADGRADES)

    tables = {
        "phrases.txt": encode_table(phrase_records(groups)),
        "standard.txt": encode_table(standard),
        "headgrades.txt": encode_table(headgrades),
    }
    for name, data in tables.items():
        (HERE / name).write_bytes(data)

    variants = sum(len(g["variants"]) for g in groups)
    ranges = sorted({(g["first"], g["last"]) for g in groups})
    subs = {(g["super"], g["main"], g["sub"]) for g in groups}
    print(f"phrases.txt: {variants} variants in {len(groups)} groups; "
          f"{len({g['super'] for g in groups})} super, "
          f"{len({(g['super'], g['main']) for g in groups})} main, "
          f"{len(subs)} sub categories; class ranges "
          + ", ".join(f"{a}-{b}" for a, b in ranges))
    print(f"standard.txt: {len(standard)} rows in "
          f"{len({r[0] for r in standard})} categories, "
          f"{sum(1 for r in standard if r[3] == 0)} standard sentences")
    criteria = [r for r in headgrades if r[3] == 0]
    print(f"headgrades.txt: {len(headgrades)} rows, {len(criteria)} criteria in "
          f"{len({r[1] for r in criteria})} sub and "
          f"{len({r[0] for r in criteria})} main categories")


if __name__ == "__main__":
    try:
        main()
    except DataError as err:
        sys.exit(f"make_tables: {err}")
