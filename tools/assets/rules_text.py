"""The text of the five rules pages, in Dutch, as the game plays.

Each page is a title and a list of blocks: ("heading", text), ("paragraph", text),
("bullet", text), ("table", rows, column edges), ("gap", pixels). Words between ** are bold.
"""

PAGE1 = ("1. Het spel", [
    ("paragraph", "Vorlan is Belgisch **kleurenwiezen** voor vier spelers: jij, onderaan de "
     "tafel, tegen de computerspelers **FINRO** (links), **DESCAN** (boven) en **HOLMAR** "
     "(rechts). Er wordt gespeeld in de volgorde jij, FINRO, DESCAN, HOLMAR."),
    ("heading", "De kaarten"),
    ("paragraph", "Een spel van **52 kaarten** in vier kleuren: klaveren, koeken, schoppen en "
     "harten. Van laag naar hoog: 2, 3, 4, 5, 6, 7, 8, 9, 10, boer (J), vrouw (Q), heer (K), "
     "aas (A)."),
    ("heading", "Het delen"),
    ("paragraph", "Iedere speler krijgt **13 kaarten**. Het eerste spel wordt willekeurig "
     "gedeeld. Daarna worden de kaarten **niet geschud**: de slagen van het vorige spel worden "
     "opgeraapt zoals ze gehaald zijn, één keer afgenomen en gedeeld in pakjes van **vier, vijf "
     "en vier** kaarten. Kaarten van dezelfde kleur blijven zo vaak bij elkaar."),
    ("heading", "Een spel"),
    ("bullet", "Eerst wordt er **geboden** (blz. 2): wie speelt, welk spel en welke troef."),
    ("bullet", "Dan volgen **13 slagen** (bij miserie 12, zie blz. 3 en 4). Bij de eerste "
     "slag komt de speler na de deler uit; daarna komt de winnaar van elke slag uit."),
    ("bullet", "**Kleur bekennen** is verplicht: heb je de gevraagde kleur, dan moet je die "
     "spelen. Heb je ze niet, dan mag je elke kaart leggen, ook een troef."),
    ("bullet", "De slag is voor de **hoogste troef**. Ligt er geen troef, dan wint de "
     "hoogste kaart van de gevraagde kleur; een andere kleur wint nooit."),
    ("bullet", "Na elk spel worden de **punten** geteld (blz. 5) en toont het puntenblad de "
     "stand na de laatste 15 spellen."),
    ("heading", "Het einde"),
    ("paragraph", "Er wordt gespeeld tot iemand **50 punten** of meer heeft: het spel "
     "waarin dat gebeurt is het laatste. **Jij wint** als jouw eigen totaal dan 50 of meer "
     "is, ook als een ander er ook over gaat; anders heb je verloren."),
])

PAGE2 = ("2. Bieden", [
    ("paragraph", "Elk spel begint met het bieden. Onderaan het scherm staat wie deelt. De "
     "speler **na de deler** biedt eerst, de anderen volgen in de speelvolgorde en iedereen "
     "biedt één keer. Jij kiest je bod met de knoppen op de tafel."),
    ("paragraph", "Een bod moet minstens even hoog zijn als het hoogste bod tot dan toe "
     "(rangorde op blz. 3); **grote miserie, blote miserie** en **solo slim** moeten echt "
     "hoger zijn. Een computerspeler die lager zou bieden, past."),
    ("heading", "Pas en wacht"),
    ("bullet", "**Pas**: je speelt dit spel niet. Past iedereen en is er geen troel, dan wordt "
     "er **herdeeld**."),
    ("bullet", "**Wacht**: alleen als jij als eerste biedt (HOLMAR deelt) en er geen troel is. "
     "Je biedt dan na de anderen: is het hoogste bod vragen, dan kun je **meegaan** of passen; "
     "is het miserie, dan miserie of passen; is het hoger, dan wat daartegen op kan; past "
     "iedereen, dan kies je nog vrij."),
    ("heading", "Vragen en meegaan"),
    ("bullet", "Met **Vragen** kies je een troefkleur en zoek je een partner. Vraagt een ander "
     "dezelfde kleur, dan spelen jullie **samen** met die troef en moeten jullie samen "
     "minstens **8 slagen** halen."),
    ("bullet", "Vraagt niemand jouw kleur, dan kies je nog eens: je kleur houden (je speelt "
     "dan **alleen voor 5 slagen**), meegaan met een kleur die een ander vroeg, of passen."),
    ("bullet", "Zijn er meerdere vragers (alleen of met twee), dan volgt een **opbod**: telkens "
     "één slag meer, vanaf 5 voor wie alleen speelt en 8 voor een paar. Met de **pijl** bied je "
     "verder, met het **kruis** stap je uit. Wie overblijft, speelt voor het hoogste aantal "
     "slagen dat hij zelf bood."),
    ("heading", "Troel"),
    ("paragraph", "Heeft iemand **drie azen**, dan is er troel: hij speelt samen met wie de "
     "vierde aas heeft. Met vier azen is zijn partner wie de hoogste harten heeft die hij zelf "
     "mist. De **partner kiest troef**; ben jij het, dan verschijnt **Kies Troef** en klik je "
     "op een aas. Is de troef de kleur van de vierde aas (bij vier azen: harten), dan moeten "
     "ze samen **8 slagen** halen, anders **9**. De partner komt als eerste uit. Alleen blote "
     "miserie, solo en solo slim gaan boven een troel."),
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
    ("bullet", "Een troel wordt meteen aangekondigd; alleen blote miserie, solo en solo slim "
     "gaan erboven."),
])

PAGE4 = ("4. Het spelen", [
    ("heading", "Een kaart spelen"),
    ("paragraph", "Ben je aan de beurt, klik dan op een kaart in je hand. Kun je bekennen en "
     "klik je een andere kleur aan, dan gebeurt er niets: kies een kaart van de gevraagde "
     "kleur. De kaarten van de slag liggen in het midden; na een seconde gaat de slag naar "
     "de winnaar. Bij elke speler staat hoeveel **slagen** hij al heeft. Houd **L** of de "
     "**rechtermuisknop** ingedrukt om de vorige slag te zien (de winnende kaart omlijnd)."),
    ("heading", "Wie komt uit?"),
    ("paragraph", "Bij de eerste slag de speler **na de deler**; bij **troel** de partner van "
     "de troelspeler. Daarna telkens de **winnaar van de vorige slag**."),
    ("heading", "Miserie: een kaart weggooien"),
    ("paragraph", "Bij miserie verschijnt **Kies een kaart om weg te gooien**. Klik op de kaart "
     "die je kwijt wilt, welke ook. Ook de computerspelers gooien één kaart weg; daarna heeft "
     "iedereen 12 kaarten en worden er 12 slagen gespeeld."),
    ("heading", "Blote miserie"),
    ("paragraph", "De kaarten van wie blote miserie speelt, liggen **open op tafel**: "
     "iedereen ziet ze en speelt erop in."),
    ("heading", "De knoppen op de tafel"),
    ("bullet", "**Opslaan** (linksboven) bewaart het spel in het bestand save.txt en brengt "
     "je naar het hoofdmenu. Met **Laden** in het hoofdmenu speel je later verder bij de slag "
     "die bezig was."),
    ("bullet", "**Stoppen** beëindigt het spel zonder op te slaan; het spel dat bezig was, "
     "telt niet mee."),
    ("heading", "Het puntenblad"),
    ("paragraph", "Na elk uitgespeeld spel verschijnt het puntenblad: bovenaan de nieuwe "
     "stand, daaronder de stand na de vorige spellen (de laatste 15). Klik op **Verder** om "
     "het volgende spel te beginnen."),
    ("heading", "Deler en herdelen"),
    ("paragraph", "Na elk spel deelt de volgende speler. Past iedereen, dan wordt er herdeeld "
     "en blijft de deler dezelfde."),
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
    ("gap", 4),
    ("paragraph", "**Echte punten**: dan verliest elke tegenspeler bij een gehaald spel het "
     "volle bedrag in plaats van de helft: alle punten samen komen op nul uit (−3 in plaats "
     "van −1, −15 in plaats van −7). Klik op de schakelaar om ze aan te zetten; ze blijven aan "
     "tot je Vorlan afsluit."),
])

PAGES = (PAGE1, PAGE2, PAGE3, PAGE4, PAGE5)
