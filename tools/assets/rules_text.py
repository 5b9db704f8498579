"""The text of the five rules pages, in Dutch, as the game plays.

Each page is a title and a list of blocks: ("heading", text), ("paragraph", text),
("bullet", text), ("table", rows, column edges), ("gap", pixels). Words between ** are bold.
"""

PAGE1 = ("1. De partij", [
    ("paragraph", "Vorlan is Belgisch **kleurenwiezen** voor vier spelers: jij, onderaan de "
     "tafel, tegen de computerspelers **FINRO** (links), **DESCAN** (boven) en **HOLMAR** "
     "(rechts), in de volgorde jij, FINRO, DESCAN, HOLMAR. Een **partij** bestaat uit "
     "**ronden**: in elke ronde wordt eerst geboden en dan gespeeld."),
    ("heading", "De kaarten"),
    ("paragraph", "Er wordt gespeeld met **52 kaarten** in vier kleuren: klaveren, koeken, "
     "schoppen en harten. Van laag naar hoog: 2, 3, 4, 5, 6, 7, 8, 9, 10, boer (J), vrouw (Q), "
     "heer (K), aas (A)."),
    ("heading", "Het delen"),
    ("paragraph", "Iedere speler krijgt **13 kaarten**. De eerste ronde wordt willekeurig "
     "gedeeld. Daarna worden de kaarten **niet geschud**: de slagen van de vorige ronde worden "
     "opgeraapt zoals ze gehaald zijn, één keer afgenomen en gedeeld in pakjes van **vier, vijf "
     "en vier** kaarten."),
    ("heading", "Een ronde"),
    ("bullet", "Na het **bieden** (blz. 2) volgen **13 slagen** (bij miserie 12). De eerste slag "
     "komt de speler na de deler uit (bij **troel** de partner van de troelspeler); daarna "
     "komt de winnaar van elke slag uit."),
    ("bullet", "**Kleur bekennen** is verplicht: heb je de gevraagde kleur, dan moet je die "
     "spelen. Heb je ze niet, dan mag je elke kaart leggen, ook een troef."),
    ("bullet", "De slag is voor de **hoogste troef**. Ligt er geen troef, dan wint de "
     "hoogste kaart van de gevraagde kleur; een andere kleur wint nooit."),
    ("bullet", "Na elke ronde worden de **punten** geteld (blz. 5). Het puntenblad toont de "
     "stand na de laatste 15 ronden en onderaan wat de ronde was."),
    ("heading", "Het einde"),
    ("paragraph", "Er wordt gespeeld tot iemand **50 punten** of meer heeft: de ronde "
     "waarin dat gebeurt is de laatste. **Jij wint** als jouw eigen totaal dan 50 of meer "
     "is, ook als een ander er ook over gaat; anders heb je verloren. Het eindbeeld noemt de "
     "winnaar; een klik of een toets brengt je naar het hoofdmenu. Daar kies je met "
     "**Instellingen** onder meer sterkere computerspelers en het tempo."),
])

PAGE2 = ("2. Bieden", [
    ("paragraph", "Onderaan staan de deler, wie aan de beurt is en het hoogste bod. De speler "
     "**na de deler** biedt eerst, de anderen volgen. Jij kiest met de knoppen op de tafel."),
    ("paragraph", "Een bod moet minstens even hoog zijn als het hoogste bod (rangorde op "
     "blz. 3); jouw **grote miserie, blote miserie** en **solo slim** moeten echt hoger zijn. "
     "Een gelijk bod van een computerspeler blijft staan: wie eerst bood, wint. Een "
     "computerspeler die lager zou bieden, past."),
    ("paragraph", "**Nog eens bieden**: bood een computerspeler na jou hoger, dan kies je als "
     "iedereen geboden heeft nog één keer: minstens even hoog als zijn bod, of passen."),
    ("heading", "Pas en wacht"),
    ("bullet", "**Pas**: je speelt deze ronde niet. Past iedereen en is er geen troel, dan "
     "wordt er **herdeeld**."),
    ("bullet", "**Wacht**: alleen als jij als eerste biedt (HOLMAR deelt) zonder troel. Je "
     "biedt dan na de anderen: tegen vragen **meegaan** of passen, tegen miserie miserie of "
     "passen, tegen hoger wat erboven gaat; past iedereen, dan kies je vrij."),
    ("heading", "Vragen en meegaan"),
    ("bullet", "Met **Vragen** kies je een troefkleur door op een aas te klikken; naast elke aas "
     "staat wat hij betekent. Vraagt een ander dezelfde kleur, dan halen jullie **samen** "
     "minstens **8 slagen**."),
    ("bullet", "Vraagt niemand jouw kleur, dan kies je nog eens: je kleur houden (je speelt "
     "dan **alleen voor 5 slagen**), meegaan met een kleur die een ander vroeg, of passen."),
    ("bullet", "Meerdere vragers (alleen of met twee): **opbod**, telkens één slag meer, vanaf "
     "5 alleen en 8 voor een paar (het paarse getal naast het bod). Bij een paar beslist de "
     "**partner** (meestal de tweede vrager); is dat een computerspeler, dan biedt hij zonder "
     "te vragen verder. Met de **pijl** (\"8 slagen?\") bied je verder, met het **kruis** stap je "
     "uit. Wie overblijft, speelt voor het hoogste aantal dat hij zelf bood."),
    ("heading", "Troel"),
    ("paragraph", "Heeft iemand **drie azen**, dan is er troel: hij speelt samen met wie de "
     "vierde aas heeft. Met vier azen is zijn partner wie de hoogste harten heeft die hij zelf "
     "mist. De **partner kiest troef**; ben jij het, dan verschijnt **Kies Troef** en klik je "
     "op een aas. Is de troef de kleur van de vierde aas (bij vier azen: harten), dan moeten "
     "ze samen **8 slagen** halen, anders **9**."),
])

PAGE3 = ("3. De spelsoorten", [
    ("paragraph", "Van laag naar hoog; een hoger spel wint het bieden. Wie speelt, moet het "
     "aantal slagen halen (of bij miserie: geen enkele slag)."),
    ("gap", 2),
    ("table", [
        ("", "Spel", "Wie speelt", "Te halen", "Troef"),
        ("1", "Vragen en meegaan", "twee samen", "samen 8 slagen of meer", "gevraagde kleur"),
        ("", "Vragen alleen", "alleen", "5 slagen of meer", "gevraagde kleur"),
        ("2", "Miserie", "één of meer spelers", "geen slag (van 12)", "geen"),
        ("3", "Abondance", "alleen", "9 slagen", "eigen keuze"),
        ("4", "Grote miserie", "alleen", "geen slag", "geen"),
        ("5", "Abondance 12", "alleen", "12 slagen", "eigen keuze"),
        ("6", "Troel", "drie azen + partner", "samen 8 of 9 slagen", "keuze partner"),
        ("7", "Blote miserie", "alleen, kaarten open", "geen slag", "geen"),
        ("8", "Solo", "alleen", "alle 13 slagen", "eigen keuze"),
        ("9", "Solo slim", "alleen", "alle 13 slagen", "geen"),
    ], (36, 54, 194, 338, 500)),
    ("bullet", "Het aantal slagen bij vragen hangt af van het opbod (blz. 2). Bij "
     "abondance, abondance 12 en solo kies je zelf de troef."),
    ("bullet", "Bieden twee spelers hetzelfde spel abondance, abondance 12 of solo, dan wint "
     "de hoogste troefkleur: **harten**, dan schoppen, koeken en klaveren."),
    ("bullet", "**Miserie** mogen meerdere spelers tegelijk spelen. Iedereen gooit vóór de "
     "eerste slag één kaart weg, zodat er **12 slagen** zijn. Elke miseriespeler moet zelf "
     "zonder slag blijven."),
    ("bullet", "**Grote miserie**: zonder slag blijven met alle 13 kaarten. **Blote miserie**: "
     "hetzelfde, maar je kaarten liggen open op tafel."),
    ("bullet", "In de miseries en bij **solo slim** is er **geen troef**: de slag is voor "
     "de hoogste kaart van de gevraagde kleur. Solo slim is dus alle slagen halen zonder "
     "troef."),
    ("bullet", "Een troel wordt vóór het bieden aangekondigd; alleen blote miserie, solo en "
     "solo slim gaan erboven."),
    ("bullet", "Past iedereen, dan wordt er herdeeld en blijft de deler dezelfde; anders deelt "
     "na elke ronde de volgende speler."),
])

PAGE4 = ("4. Het spelen", [
    ("heading", "Een kaart spelen"),
    ("paragraph", "Ben je aan de beurt, klik dan op een kaart; wat je niet mag spelen, ligt "
     "**donkerder**. Na een seconde gaat de slag naar de winnaar. Op jouw beurt zie je vanaf de "
     "tweede slag de vorige (de winnende kaart omlijnd) zolang je **L** of de "
     "**rechtermuisknop** ingedrukt houdt."),
    ("heading", "Miserie en blote miserie"),
    ("paragraph", "Bij miserie verschijnt **Kies een kaart om weg te gooien**: klik op de kaart "
     "die je kwijt wilt. Ook de anderen gooien er een weg. Bij blote miserie liggen de kaarten "
     "van de speler **open op tafel**."),
    ("heading", "Wat de tafel toont"),
    ("paragraph", "Rechtsboven staat het spel: Player1 is wie het bood, Player2 zijn partner, "
     "**#Slagen** het aantal dat ze samen moeten halen, de aas de troef. Bij elke speler staat "
     "hoeveel **slagen** hij al heeft."),
    ("heading", "Opslaan en stoppen"),
    ("bullet", "**Opslaan** kan alleen tijdens het kaartspel. De partij gaat naar save.txt en "
     "je komt in het hoofdmenu; met **Laden** speel je later verder bij de slag die bezig was. "
     "Een druk terwijl een computerspeler speelt, wacht op jouw beurt of de volgende slag; in "
     "de laatste slag wordt niet meer opgeslagen."),
    ("bullet", "**Stoppen** (of Escape) vraagt eerst: opslaan en stoppen, stoppen zonder "
     "opslaan, of verder spelen. Het venster sluiten stopt Vorlan meteen."),
    ("heading", "Het puntenblad"),
    ("paragraph", "Bovenaan de nieuwe stand, daaronder de vorige (de laatste 15), onderaan wat "
     "de ronde was. **Verder** begint de volgende ronde."),
    ("heading", "Toetsen"),
    ("table", [
        ("Scherm", "Toetsen"),
        ("Hoofdmenu", "pijlen kiezen, Return of spatie drukt, F1 spelregels, Ctrl+Q afsluiten"),
        ("Bieden", "pijlen of Tab kiezen, Return drukt, Escape stoppen, F1 spelregels"),
        ("Tafel",
         "\u2190 \u2192 kaart, Return spelen, L vorige slag, Ctrl+S opslaan, Escape stoppen"),
        ("Elders", "spelregels \u2190 \u2192 en Escape, puntenblad Return, F11 volledig scherm"),
    ], (36, 116)),
])

PAGE5 = ("5. Puntentelling", [
    ("table", [
        ("Spel", "Basis", "Spel", "Basis", "Spel", "Basis"),
        ("Vragen", "2", "Grote miserie", "5", "Blote miserie", "10"),
        ("Miserie", "3", "Abondance 12", "8", "Solo", "10"),
        ("Abondance", "5", "Troel", "2", "Solo slim", "15"),
    ], (36, 140, 226, 340, 426, 540)),
    ("bullet", "**Met twee (vragen en meegaan)**: gehaald: elk van het paar krijgt 2 × (basis "
     "+ overslagen), elke tegenspeler verliest evenveel. Niet gehaald: elk van het paar "
     "verliest 2 × (basis + ontbrekende slagen), elke tegenspeler krijgt evenveel."),
    ("bullet", "**Troel**: gehaald +8 voor elk van het paar en −8 voor de anderen; niet "
     "gehaald andersom."),
    ("bullet", "**Alleen** (vragen, abondance, abondance 12, solo, solo slim): gehaald: 3 × "
     "(basis + overslagen) voor de speler, elke tegenspeler verliest de **helft** van (basis + "
     "overslagen), naar beneden afgerond. Niet gehaald: de speler verliest 3 × (basis + "
     "ontbrekende slagen), elke tegenspeler krijgt basis + ontbrekende slagen. Over- en "
     "ontbrekende slagen tellen alleen bij vragen en abondance."),
    ("bullet", "**Miserie alleen** (ook grote en blote): zonder slag 3 × basis voor de speler "
     "en de helft van de basis eraf voor elke tegenspeler; met een slag verliest de speler "
     "3 × basis en krijgt elke tegenspeler de basis."),
    ("bullet", "**Twee miseriespelers**: elk krijgt 2 × basis zonder slag of verliest 2 × basis "
     "met een slag. De twee anderen verliezen elk 2 × basis als beide lukken, krijgen 2 × basis "
     "als beide mislukken, en anders niets. Bij drie of meer telt alleen de laatste in de "
     "volgorde jij, FINRO, DESCAN, HOLMAR als speler, de anderen als tegenspelers."),
    ("paragraph", "Voorbeelden: alleen gevraagd voor 5, 6 gehaald: +9 en −1 per tegenspeler; "
     "solo slim gehaald: +45 en −7."),
    ("paragraph", "**Echte punten**: elke tegenspeler verliest bij een gehaald spel het volle "
     "bedrag in plaats van de helft, zodat alle punten samen op nul uitkomen (−3 in plaats van "
     "−1). Klik op de schakelaar of druk op spatie om ze aan te zetten; spatie zet ze weer uit. "
     "De keuze blijft bewaard (ook bij Instellingen); een geladen partij telt met de keuze van "
     "nu."),
])

PAGES = (PAGE1, PAGE2, PAGE3, PAGE4, PAGE5)
