#include "warehouse/data/SchemaMagazzino.h"

#include <initializer_list>

#include "warehouse/recalc/RicalcoloProgMag.h"

namespace warf {

namespace {

using Colonne = std::vector<ColumnDecl>;

Colonne operator+(Colonne a, const Colonne& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The columns named, in their order, all of one type.
Colonne colonne(const QString& tipo, std::initializer_list<const char*> nomi)
{
    Colonne c;
    for (const char* n : nomi) c.push_back(ColumnDecl{QString::fromLatin1(n), tipo, false, QString()});
    return c;
}

// One helper per column shape.
Colonne interi(std::initializer_list<const char*> nomi) { return colonne(QStringLiteral("INTEGER"), nomi); }
Colonne piccoli(std::initializer_list<const char*> nomi) { return colonne(QStringLiteral("SMALLINT"), nomi); }
Colonne date(std::initializer_list<const char*> nomi) { return colonne(QStringLiteral("DATE"), nomi); }
Colonne testi(int lunghezza, std::initializer_list<const char*> nomi)
{
    return colonne(QStringLiteral("VARCHAR(%1)").arg(lunghezza), nomi);
}
// Numbers of fifteen digits with `decimali` of them after the point.
Colonne decimali(int decimali, std::initializer_list<const char*> nomi)
{
    return colonne(QStringLiteral("DECIMAL(15,%1)").arg(decimali), nomi);
}

// The columns, each NOT NULL.
Colonne nonNulle(Colonne c)
{
    for (ColumnDecl& d : c) d.notNull = true;
    return c;
}

// Columns that existing archives hold narrower, brought to their type.
Colonne larghe(Colonne c)
{
    for (ColumnDecl& d : c) d.widenExisting = true;
    return c;
}

IndexDecl indice(const char* nome, std::initializer_list<const char*> colonne)
{
    IndexDecl i{QString::fromLatin1(nome), {}};
    for (const char* c : colonne) i.columns << QString::fromLatin1(c);
    return i;
}

IndexDecl ordiniAperti()
{
    IndexDecl i{QStringLiteral("MOVORD_APERTIARTICOLO"),
                {QStringLiteral("CODICEARTICOLO"), QStringLiteral("QUANTITAORDINATA"), QStringLiteral("QUANTITAEVASA"),
                 QStringLiteral("QUANTITAANNULLATA")}};
    i.expression = ChiaveOrdineAperto(QString());
    return i;
}

// A table: its columns, its primary key (none when empty; the engine names
// it when `nomeChiave` is null) and its indexes.
TableDecl tabella(const QString& nome, Colonne colonne, std::initializer_list<const char*> chiave = {},
                  const char* nomeChiave = nullptr, std::vector<IndexDecl> indici = {})
{
    TableDecl t;
    t.name = nome;
    t.columns = std::move(colonne);
    for (const char* c : chiave) t.primaryKey << QString::fromLatin1(c);
    if (nomeChiave) t.primaryKeyName = QString::fromLatin1(nomeChiave);
    t.indexes = std::move(indici);
    return t;
}

// The columns of the progressive table that both structures share, after
// the identity columns: from ORDINICLI to QNOECOMMERCEFOR.
Colonne colonneProgressiviCoda()
{
    return decimali(2, {"ORDINICLI", "ORDINIFOR", "QACQUISTATA", "QVENDUTA", "QALTRICARICHI", "QALTRISCARICHI",
                        "SCORTAMINIMA", "QUANTITADIRIPRISTINO"}) +
           testi(12, {"UBICAZIONE"}) + decimali(2, {"QUANTITADIFETT"}) + decimali(3, {"ULTIMOPREZZOACQUISTO"}) +
           date({"ULTIMADATAACQUISTO", "ULTIMADATAVENDITA"}) +
           decimali(2, {"QPRECARICATA", "QPRESCARICATA", "PREZZOMEDIOPONDERATO", "GIACENZAINIZIALEDIF", "QNOECOMMERCECLI",
                        "QNOECOMMERCEFOR"});
}

// The identity of a stock or order movement: from ID to the article's
// extension.
Colonne colonneMovimentoTesta()
{
    return nonNulle(interi({"ID"})) + interi({"MAGAZZINO"}) + testi(3, {"CAUSALE"}) + date({"DATA"}) +
           testi(60, {"NOMEOPERAZIONE"}) + testi(10, {"CODICECLIENTE", "CODICEFORNITORE"}) + testi(30, {"CODICEARTICOLO"}) +
           testi(3, {"ESTENSIONECODICEART"});
}

// The price of a stock or order movement: from PREZZO to the serial.
Colonne colonneMovimentoPrezzo()
{
    return decimali(4, {"PREZZO"}) + interi({"CODICEVALUTA"}) + decimali(6, {"CAMBIOADOTTATO"}) + testi(1, {"MOVINVALUTA"}) +
           decimali(4, {"PERCONERI", "PREZZOACQUISTO"}) + testi(10, {"AGENTE"}) + decimali(4, {"SCONTOAPPLICATO"}) +
           larghe(testi(30, {"NUMEROSERIALE"}));
}

Colonne colonneMovimentoRiordino() { return testi(20, {"RIORDINOCODICEARTICOLO", "RIORDINOESTENSIONECODICEART"}); }

// The columns of a stock movement; the work table of the location import
// has the same ones.
Colonne colonneMovMag()
{
    return colonneMovimentoTesta() + decimali(3, {"QUANTITA"}) + colonneMovimentoPrezzo() + testi(10, {"SUBMAG"}) +
           testi(1, {"DIFETTOSO"}) + testi(20, {"UBICAZIONE"}) + date({"DATAREGISTRAZIONE", "DATASCADENZA"}) +
           interi({"RIFIDDOC"}) + testi(10, {"RIFLINEADOC"}) + date({"RIFDATADOC"}) + testi(12, {"RIFNUMDOC"}) +
           interi({"RIFNRIGADOC", "RIFMOVORD"}) + piccoli({"CHIUSURA_SER"}) + testi(30, {"INFO1"}) + interi({"IDLANCIO"}) +
           colonneMovimentoRiordino();
}

// The identity of a progressive row up to its quantities.
Colonne colonneProgressiviArticolo()
{
    return testi(30, {"CODICE"}) + testi(3, {"ESTENSIONE"}) + decimali(2, {"QUANTITAPRESENTE", "GIACENZAINIZIALE"}) +
           decimali(3, {"PREZZOMEDIOINIZIALE"});
}

} // namespace

TableDecl DichiarazioneProgMag()
{
    TableDecl t = tabella(
        QStringLiteral("PROGMAG"),
        nonNulle(interi({"ID"})) + interi({"MAGAZZINO", "IDAPERTURA"}) + colonneProgressiviArticolo() + date({"DATAAPERTURA"}) +
            decimali(3, {"PREZZOMEDIO"}) + piccoli({"STATUSNEGATIVITA"}) + colonneProgressiviCoda(),
        {"ID"}, "PROGMAG_CHIAVEPRIMARIA",
        {indice("PROGMAG_CODEST", {"CODICE", "ESTENSIONE"}), indice("PROGMAG_UBICAZIONE", {"UBICAZIONE"}),
         // The article window asks at every opening whether an empty extension
         // is stored: without it that question reads the whole table.
         indice("PROGMAG_ESTENSIONE", {"ESTENSIONE"}),
         indice("PROGMAG_RICERCA", {"MAGAZZINO", "IDAPERTURA", "CODICE", "ESTENSIONE"})});
    // One row per article, warehouse and opening: two users whose first
    // recalculations of an article meet cannot both insert its row. An
    // archive that already repeats a key gets its rows merged first; one
    // whose rows cannot be merged keeps a plain index, noted in the
    // maintenance log.
    IndexDecl chiave = indice("PROGMAG_CHIAVE", {"MAGAZZINO", "IDAPERTURA", "CODICE", "ESTENSIONE"});
    chiave.unique = true;
    chiave.mergeDuplicates = [](plat::Database& db) { return UnisciProgressiviDoppi(db); };
    chiave.plainWhenDuplicated = true;
    t.indexes.push_back(std::move(chiave));
    return t;
}

TableDecl DichiarazioneProgMagStorica(const QString& tabella, const QString& nomeChiave)
{
    TableDecl t = warf::tabella(tabella,
                                nonNulle(interi({"ID"})) + interi({"MAGAZZINO"}) + colonneProgressiviArticolo() +
                                    decimali(3, {"PREZZOMEDIO"}) + colonneProgressiviCoda(),
                                {"ID"});
    t.primaryKeyName = nomeChiave;
    return t;
}

TableDecl DichiarazioneApertureMag()
{
    return tabella(QStringLiteral("APERTUREMAG"),
                   nonNulle(interi({"MAGAZZINO", "IDAPERTURA"})) + date({"DATAAPERTURA", "DATACHIUSURACOLLEGATA"}) +
                       colonne(QStringLiteral("BLOB SUB_TYPE TEXT"), {"NOTE"}),
                   {"MAGAZZINO", "IDAPERTURA"}, "APERTUREMAG_CHIAVEPRIMARIA");
}

QString ChiaveOrdineAperto(const QString& alias)
{
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return QStringLiteral("CASE WHEN COALESCE(%1QUANTITAORDINATA, 0) - COALESCE(%1QUANTITAEVASA, 0) - "
                          "COALESCE(%1QUANTITAANNULLATA, 0) <> 0 THEN %1CODICEARTICOLO END")
        .arg(a);
}

void DichiaraSchemaMagazzino(Schema& s)
{
    auto dichiara = [&s](const TableDecl& d) {
        TableDecl& t = s.table(d.name);
        s.addColumns(d.name, d.columns);
        if (t.primaryKey.isEmpty()) {
            t.primaryKey = d.primaryKey;
            t.primaryKeyName = d.primaryKeyName;
        }
        for (const IndexDecl& i : d.indexes) s.addIndex(d.name, i);
    };

    dichiara(DichiarazioneApertureMag());
    dichiara(DichiarazioneProgMag());
    s.generator(QStringLiteral("IDPROGMAGCOUNTER"));

    // The currencies a movement names: the article window's purchase
    // information reads the name of the last purchase's currency.
    s.addColumns(QStringLiteral("DIVISE"), nonNulle(interi({"CODICE"})) + testi(40, {"DESCRIZIONE"}));
    ChiavePrimaria(s, QStringLiteral("DIVISE"), {QStringLiteral("CODICE")});

    // Stock movement causals.
    dichiara(tabella(QStringLiteral("CAUMAG1"),
                     nonNulle(testi(3, {"CODICE"})) + testi(60, {"DESCRIZIONE", "NOMEOPERAZIONE"}) +
                         interi({"MOVIMENTAQPRESENTE", "MOVIMENTAQACQUISTATA", "MOVIMENTAQVENDUTA", "MOVIMENTAQALTRICARICHI",
                                 "MOVIMENTAQALTRISCARICHI", "MOVIMENTAQPRECARICATA", "MOVIMENTAQPRESCARICATA",
                                 "MOVIMENTAQDIFETTOSA"}) +
                         testi(1, {"PROPONIPREZZOACQVEND", "PERSONA", "AGGIORNAPREZZOMEDIO", "AGGIORNAULTIMOPACQ",
                                   "AGGIORNADATAULTIMOACQ", "AGGIORNADATAULTIMAVEND", "NESSUNAOPERAZIONE", "MODOCONSSTAT"}),
                     {"CODICE"}, "CAUMAG1_CHIAVEPRIMARIA"));

    // Stock movements and the work table of the location import.
    dichiara(tabella(QStringLiteral("MOVMAG"), colonneMovMag(), {"ID"}, "MOVMAG_CHIAVEPRIMARIA",
                     {indice("MOVMAG_ARTICOLO", {"CODICEARTICOLO", "ESTENSIONECODICEART"}),
                      indice("MOVMAG_MAGDATA", {"MAGAZZINO", "DATA"}), indice("MOVMAG_SERIALE", {"NUMEROSERIALE"}),
                      indice("MOVMAG_RIFDOC", {"RIFLINEADOC", "RIFIDDOC"}),
                      // The last purchase price of an article: its movements of the
                      // last purchase's document date. Every recalculation of an
                      // article's progressive row (after each saved document, and
                      // for every article of a warehouse in a batch) reads it; on the
                      // article index alone it reads every movement of the article,
                      // on this one only those of that date.
                      indice("MOVMAG_ARTDATADOC", {"CODICEARTICOLO", "ESTENSIONECODICEART", "RIFDATADOC"}),
                      // The last purchase of an article from a supplier (the rows of
                      // supplier orders, the orders from reorder proposals): only that
                      // supplier's movements of the article, not every sale of it.
                      indice("MOVMAG_FORNARTICOLO", {"CODICEFORNITORE", "CODICEARTICOLO", "ESTENSIONECODICEART"})}));
    s.generator(QStringLiteral("IDMOVMAGCOUNTER"));
    dichiara(tabella(QStringLiteral("TMPMOVMAG"), colonneMovMag()));

    // Order movement causals.
    dichiara(tabella(QStringLiteral("CAUORD"),
                     nonNulle(testi(3, {"CODICE"})) + testi(60, {"DESCRIZIONE"}) +
                         interi({"INCORDCLICONQORD", "INCORDFORCONQORD", "DECORDCLICONQEV", "DECORDFORCONQEV"}) +
                         testi(1, {"PROPONIPREZZOACQVEND", "PERSONA"}),
                     {"CODICE"}, "CAUORD_CHIAVEPRIMARIA"));

    // Order movements.
    dichiara(tabella(QStringLiteral("MOVORD"),
                     colonneMovimentoTesta() + decimali(3, {"QUANTITAORDINATA", "QUANTITAEVASA", "QUANTITAANNULLATA"}) +
                         colonneMovimentoPrezzo() + testi(1, {"NOECOMMERCE"}) + testi(10, {"RIFLINEADOC"}) +
                         date({"RIFDATADOC"}) + testi(12, {"RIFNUMDOC"}) + interi({"RIFNRIGADOC", "RIFIDDOC"}) +
                         date({"DATAREGISTRAZIONE", "DATACONSEGNA"}) + testi(20, {"UBICAZIONEMERCE"}) +
                         date({"DATASCADENZAMERCE"}) +
                         testi(30, {"CODICECARTONE", "SERIALECARTONE", "SERIALECARTONEASSEGNATO"}) +
                         decimali(3, {"BACKORD"}) + colonneMovimentoRiordino(),
                     {"ID"}, "MOVORD_CHIAVEPRIMARIA",
                     {indice("MOVORD_ARTICOLO", {"CODICEARTICOLO", "ESTENSIONECODICEART"}),
                      indice("MOVORD_MAGDATA", {"MAGAZZINO", "DATA"}), indice("MOVORD_RIFDOC", {"RIFLINEADOC", "RIFIDDOC"}),
                      // An order's movements of one article (the fast note adds them
                      // up at every scan): through the article's index the read goes
                      // through the article's movements of every order.
                      indice("MOVORD_ORDINEARTICOLO", {"RIFIDDOC", "CODICEARTICOLO"}),
                      // The open movements of an article (a progressive's open
                      // orders): a fulfilled one has no key.
                      ordiniAperti()}));
    s.generator(QStringLiteral("IDMOVORDCOUNTER"));

    // Warehouses.
    dichiara(tabella(QStringLiteral("MAGAZZINI"),
                     nonNulle(interi({"CODICE"})) + testi(60, {"DESCRIZIONE"}) + testi(3, {"SUBMAGTIPO"}), {"CODICE"},
                     "MAGAZZINI_CHIAVEPRIMARIA"));

    // The holds of a warehouse's movements (PresaMagazzino.h): never
    // committed, each row lives as long as the transaction that wrote it.
    dichiara(tabella(QStringLiteral("PRESEMAG"),
                     nonNulle(interi({"MAGAZZINO"}) + colonne(QStringLiteral("BIGINT"), {"PRESA"})), {"MAGAZZINO", "PRESA"},
                     "PRESEMAG_PK"));

    // Stock by location.
    dichiara(tabella(QStringLiteral("UBICAZIONIGIACENZE"),
                     nonNulle(interi({"MAGAZZINO"}) + testi(20, {"CODICEUBICAZIONE"}) + testi(30, {"CODICEARTICOLO"}) +
                              testi(3, {"ESTENSIONECODICE"})) +
                         decimali(2, {"QUANTITAPRESENTE", "QUANTITAIMPEGNATA"}) +
                         date({"DATAULTIMOCARICO", "DATAULTIMOSCARICO"}),
                     {"MAGAZZINO", "CODICEUBICAZIONE", "CODICEARTICOLO", "ESTENSIONECODICE"}, "UBICAZIONIGIACENZE_PK",
                     {indice("UBICAZIONIGIACENZE_ART", {"CODICEARTICOLO", "ESTENSIONECODICE"})}));

    // Sales price lists (the lists belong to the price-list tools; the
    // warehouse reads their id and name) and their dated prices.
    dichiara(tabella(QStringLiteral("LISTSC"), nonNulle(interi({"ID"})) + testi(60, {"NOME"}) + testi(10, {"TIPO"}), {"ID"}));
    dichiara(tabella(QStringLiteral("LISTSCDTNET"),
                     nonNulle(interi({"IDLISTSC"}) + testi(30, {"CODICEARTICOLO"})) + testi(3, {"ESTCODICE"}) +
                         decimali(4, {"PREZZO"}) + date({"DATAINIZIOVALIDITA", "DATAFINEVALIDITA"}) +
                         decimali(3, {"QUANTITASCAGLIONE"}),
                     {}, nullptr, {indice("LISTSCDTNET_ARTICOLO", {"IDLISTSC", "CODICEARTICOLO", "ESTCODICE"})}));

    // Random codes already issued.
    dichiara(tabella(QStringLiteral("RANDOMCODE"), nonNulle(interi({"ID"})) + testi(30, {"CODICE"}), {"ID"}, nullptr,
                     {indice("RANDOMCODE_CODICE", {"CODICE"})}));
    s.generator(QStringLiteral("IDRANDOMCODE"));

    // Serial numbers: the columns the serial recalculation reads and writes
    // (the table's other columns belong to the serial management).
    dichiara(tabella(QStringLiteral("SERIALI"),
                     nonNulle(testi(30, {"SERIALE"})) + testi(30, {"CODICEARTICOLO"}) + testi(3, {"ESTENSIONE"}) +
                         decimali(3, {"QCAR_TMP", "QSCAR_TMP", "QCAR", "QSCAR"}) + piccoli({"CAR_CHIUSO", "SCAR_CHIUSO"}) +
                         testi(60, {"ULTIMA_ANOMALIA"}),
                     {}, nullptr, {indice("SERIALI_SERIALE", {"SERIALE"})}));

    // The sixteen classification lists.
    for (int n = 1; n <= 16; ++n) {
        TableDecl t = tabella(QStringLiteral("CLASSIFICAZIONE%1").arg(n),
                              nonNulle(interi({"CODICE"})) + testi(10, {"DESCRIZIONE"}) +
                                  testi(40, {"DESCRIZIONE1", "DESCRIZIONE2", "DESCRIZIONE3"}) + testi(10, {"CODICECOLLEGAMENTO"}),
                              {"CODICE"});
        t.primaryKeyName = QStringLiteral("CLASSIFICAZIONE%1_PK").arg(n);
        // The article model's levels are found by their short code under
        // their parent: lists of thousands of models and variants.
        if (n <= 5)
            t.indexes = {{QStringLiteral("CLASSIFICAZIONE%1_DESCR").arg(n), {QStringLiteral("DESCRIZIONE")}},
                         {QStringLiteral("CLASSIFICAZIONE%1_COLL").arg(n), {QStringLiteral("CODICECOLLEGAMENTO")}}};
        // The article labels read the sixth level's description by its
        // short code too, once per value a queue holds.
        if (n == 6) t.indexes = {{QStringLiteral("CLASSIFICAZIONE6_DESCR"), {QStringLiteral("DESCRIZIONE")}}};
        dichiara(t);
    }
}

} // namespace warf
