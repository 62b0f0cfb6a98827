#include "printing/labels/CodaStEtic.h"

#include <stdexcept>
#include <vector>

#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/util/Testo.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

struct ColonnaCoda {
    const char* nome;
    plat::FieldType tipo;
    int larghezza;
    const char* sql;
};

// The queue's columns in their order, as the memory table holds them.
const std::vector<ColonnaCoda>& Colonne()
{
    using T = plat::FieldType;
    static const std::vector<ColonnaCoda> c = {
        {"ID", T::Integer, 0, "INTEGER NOT NULL"},
        {"CODICE", T::Text, 20, "VARCHAR(20)"},
        {"CODICE2", T::Text, 20, "VARCHAR(20)"},
        {"CODICE3", T::Text, 20, "VARCHAR(20)"},
        {"ESTENSIONE", T::Text, 3, "VARCHAR(3)"},
        {"QUANTITA", T::Integer, 0, "INTEGER"},
        {"DESCRIZIONE1", T::Text, 50, "VARCHAR(50)"},
        {"DESCRIZIONE2", T::Text, 50, "VARCHAR(50)"},
        {"CLASSIFICAZIONE1", T::Text, 10, "VARCHAR(10)"},
        {"CODICEPRECEDENTE", T::Text, 20, "VARCHAR(20)"},
        {"PREZZOVENDITA", T::Double, 0, "DECIMAL(15,4)"},
        {"PREZZOVENDITAIVATO", T::Double, 0, "DECIMAL(15,4)"},
        {"ALIQUOTA", T::Double, 0, "DECIMAL(15,4)"},
        {"DESCRCLASS1", T::Text, 50, "VARCHAR(50)"},
        {"DESCRCLASS2", T::Text, 50, "VARCHAR(50)"},
        {"DESCRCLASS3", T::Text, 50, "VARCHAR(50)"},
        {"DESCRCLASS4", T::Text, 50, "VARCHAR(50)"},
        {"DESCRCLASS5", T::Text, 50, "VARCHAR(50)"},
        {"DESCRCLASS6", T::Text, 50, "VARCHAR(50)"},
        {"UBICAZIONE", T::Text, 12, "VARCHAR(12)"},
        {"CLIENTE_DESCR_SINTETICA", T::Text, 20, "VARCHAR(20)"},
        {"FORNITORE_DESCR_SINTETICA", T::Text, 20, "VARCHAR(20)"},
        {"INFO7", T::Text, 30, "VARCHAR(30)"},
        {"RIF_ORD_CLI", T::Text, 20, "VARCHAR(20)"},
        {"QFC", T::Text, 30, "VARCHAR(30)"},
        {"LOTTO", T::Text, 30, "VARCHAR(30)"},
        {"DATACONSEGNA", T::Date, 0, "DATE"},
    };
    return c;
}

QString ElencoColonne(const QString& prefisso)
{
    QStringList l;
    for (const ColonnaCoda& c : Colonne()) l << prefisso + QString::fromLatin1(c.nome);
    return l.join(QStringLiteral(", "));
}

// An empty text is stored as NULL; a typed quote as "´".
QVariant TestoDocumento(const QString& t)
{
    const QString v = t.trimmed();
    if (v.isEmpty()) return QVariant(QMetaType(QMetaType::QString));
    return QString(v).replace(QLatin1Char('\''), QChar(0x00B4));
}

QVariant DataConsegna(const QString& t)
{
    for (const char* f : {"d/M/yyyy", "d/M/yy", "d-M-yyyy", "d.M.yyyy"}) {
        QDate d = QDate::fromString(t.trimmed(), QString::fromLatin1(f));
        if (d.isValid()) {
            if (d.year() < 100) d = d.addYears(2000);
            return d;
        }
    }
    return QVariant(QMetaType(QMetaType::QDate));
}

// The article's data as a queue row reads it (ID to INFO7 without the
// quantity, the price and the document data).
const QString kLeggiArticolo = QStringLiteral(
    "SELECT A.CODICE, A.CODICE2, A.CODICE3, A.ESTENSIONE, A.DESCRIZIONE1, A.DESCRIZIONE2, A.CLASSIFICAZIONE1, "
    "A.CODICEPRECEDENTE, COALESCE(A.PREZZOVENDITA, 0), COALESCE(I.ALIQUOTA, 0), "
    "COALESCE(C1.DESCRIZIONE1, C1.DESCRIZIONE), COALESCE(C2.DESCRIZIONE1, C2.DESCRIZIONE), "
    "COALESCE(C3.DESCRIZIONE1, C3.DESCRIZIONE), COALESCE(C4.DESCRIZIONE1, C4.DESCRIZIONE), "
    "COALESCE(C5.DESCRIZIONE1, C5.DESCRIZIONE), COALESCE(C6.DESCRIZIONE1, C6.DESCRIZIONE), "
    "(SELECT FIRST 1 P.UBICAZIONE FROM PROGMAG P WHERE P.MAGAZZINO = :MAGAZZINO AND P.IDAPERTURA = :APERTURA "
    "AND P.CODICE = A.CODICE AND COALESCE(P.ESTENSIONE, '') = COALESCE(A.ESTENSIONE, '')), A2.INFO7 "
    "FROM ANAMAG A LEFT JOIN CODIVA I ON A.CODIVA = I.CODICE "
    "LEFT JOIN CLASSIFICAZIONE1 C1 ON C1.DESCRIZIONE = A.CLASSIFICAZIONE1 "
    "LEFT JOIN CLASSIFICAZIONE2 C2 ON C2.DESCRIZIONE = A.CLASSIFICAZIONE2 "
    "LEFT JOIN CLASSIFICAZIONE3 C3 ON C3.DESCRIZIONE = A.CLASSIFICAZIONE3 "
    "LEFT JOIN CLASSIFICAZIONE4 C4 ON C4.DESCRIZIONE = A.CLASSIFICAZIONE4 "
    "LEFT JOIN CLASSIFICAZIONE5 C5 ON C5.DESCRIZIONE = A.CLASSIFICAZIONE5 "
    "LEFT JOIN CLASSIFICAZIONE6 C6 ON C6.DESCRIZIONE = A.CLASSIFICAZIONE6 "
    "LEFT JOIN ANAMAG2 A2 ON A2.ID = A.ID WHERE A.ID = :ID");

QString Testo(const plat::Statement& st, int i) { return st.field(i).isNull() ? QString() : st.field(i).asString(); }

} // namespace

void DichiaraSchemaCodaStEtic(Schema& s)
{
    std::vector<ColumnDecl> c = {ColumnDecl{QStringLiteral("UTENTE"), QStringLiteral("VARCHAR(10)"), true, QString()}};
    for (const ColonnaCoda& k : Colonne()) {
        const QString tipo = QString::fromLatin1(k.sql).remove(QStringLiteral(" NOT NULL"));
        c.push_back(ColumnDecl{QString::fromLatin1(k.nome), tipo, QString::fromLatin1(k.sql).endsWith(QStringLiteral("NOT NULL")),
                               QString()});
    }
    s.addColumns(QStringLiteral("CODASTETIC"), c);
    ChiavePrimaria(s, QStringLiteral("CODASTETIC"), {QStringLiteral("UTENTE"), QStringLiteral("ID")});
}

double PrezzoDaFascia(plat::Database* db, plat::Transaction* tr, const QString& fascia, const QString& codice,
                      const QString& estensione)
{
    bool ok = false;
    const int banda = fascia.trimmed().toInt(&ok);
    if (!ok) return 0;
    tr->startIfNeeded();
    plat::Statement st(db, tr);
    st.setSql(QStringLiteral("SELECT PREZZOSCONTATO FROM TROVAPREZZICONSCONTI(:FASCIA, :ARTICOLO, :ESTENSIONE, 1, :DATA)"));
    st.setParam(QStringLiteral("FASCIA"), banda);
    st.setParam(QStringLiteral("ARTICOLO"), codice);
    st.setParam(QStringLiteral("ESTENSIONE"), estensione.isEmpty() ? QStringLiteral("0") : estensione);
    st.setParam(QStringLiteral("DATA"), QDate::currentDate());
    st.execQuery();
    if (st.eof() || st.field(0).isNull()) return 0;
    const double p = st.field(0).asFloat();
    return p > 0 ? p : 0;
}

int QuantitaEtichette(double quantita) { return int(ArrotondaMetaPari(0, quantita)); }

double TCodaStEtic::PrezzoIvato(double prezzo, double aliquota) { return Arrotonda(2, prezzo + aliquota * prezzo / 100); }

TCodaStEtic::TCodaStEtic(plat::Database* db, plat::Transaction* tr, int utente) : db_(db), tr_(tr), utente_(utente)
{
    for (const ColonnaCoda& c : Colonne()) TabMemArt.addField(QString::fromLatin1(c.nome), c.tipo, c.larghezza);
}

TCodaStEtic::~TCodaStEtic() = default;

bool TCodaStEtic::trovaInMemoria(int id)
{
    return TabMemArt.active() && TabMemArt.locate(QStringLiteral("ID"), id);
}

void TCodaStEtic::Carica()
{
    std::vector<plat::Dataset::Row> righe;
    tr_->startIfNeeded();
    plat::Statement st(db_, tr_);
    st.setSql(QStringLiteral("SELECT ") + ElencoColonne(QString()) + QStringLiteral(" FROM CODASTETIC WHERE UTENTE = :UTENTE"));
    st.setParam(QStringLiteral("UTENTE"), QString::number(utente_));
    st.execQuery();
    TabMemArt.close();
    TabMemArt.open();
    TabMemArt.disableControls();
    for (; !st.eof(); st.next()) {
        TabMemArt.append();
        for (int i = 0; i < int(Colonne().size()); ++i) TabMemArt.field(i)->setValue(st.field(i).v);
        TabMemArt.post();
    }
    TabMemArt.first();
    TabMemArt.enableControls();
}

void TCodaStEtic::Accoda(int id, double quantita, const DatiDocumentoCoda& doc)
{
    const int etichette = QuantitaEtichette(quantita);
    tr_->startIfNeeded();
    if (!leggi_) {
        leggi_ = std::make_unique<plat::Statement>(db_, tr_);
        leggi_->setSql(kLeggiArticolo);
    }
    plat::Statement& art = *leggi_;
    art.close();
    art.setParam(QStringLiteral("ID"), id);
    art.setParam(QStringLiteral("MAGAZZINO"), Magazzino);
    art.setParam(QStringLiteral("APERTURA"), IDApertura);
    art.execQuery();
    if (art.eof()) throw std::runtime_error(QStringLiteral("Articolo %1 non trovato in anagrafica").arg(id).toStdString());
    const QString codice = Testo(art, 0), estensione = Testo(art, 3);
    const double aliquota = art.field(9).asFloat();
    QVariantList valori = {id,
                           codice,
                           Testo(art, 1),
                           Testo(art, 2),
                           estensione,
                           etichette,
                           Testo(art, 4),
                           Testo(art, 5),
                           Testo(art, 6),
                           Testo(art, 7),
                           0.0,
                           0.0,
                           aliquota};
    for (int i = 10; i <= 17; ++i) valori << Testo(art, i);
    const double prezzoAnagrafica = art.field(8).asFloat();
    art.close();
    QString cliente, fornitore;
    if (UnitaLavoro) {
        plat::Statement s(db_, tr_);
        s.setSql(QStringLiteral("SELECT FIRST 1 C.DESCRIZIONESINTETICA FROM ANAMAG A JOIN CLIENTI C ON A.CLIENTE = C.CODICE "
                                "WHERE A.TIPOARTICOLO = 'S' AND A.CODICEPRECEDENTE = :CODICE "
                                "AND COALESCE(A.ESTCODICEPRECEDENTE, '') = :EST ORDER BY A.CODICE"));
        s.setParam(QStringLiteral("CODICE"), codice);
        s.setParam(QStringLiteral("EST"), estensione);
        s.execQuery();
        if (!s.eof()) cliente = Testo(s, 0);
        s.close();
        s.setSql(QStringLiteral("SELECT FIRST 1 F.DESCRIZIONESINTETICA FROM ANAMAG A JOIN FORNITO F ON A.FORNITORE = F.CODICE "
                                "WHERE A.CODICE = :CODICE AND COALESCE(A.ESTENSIONE, '') = :EST"));
        s.setParam(QStringLiteral("CODICE"), codice);
        s.setParam(QStringLiteral("EST"), estensione);
        s.execQuery();
        if (!s.eof()) fornitore = Testo(s, 0);
    }
    const double prezzo = PrezzoFascia ? PrezzoFascia(codice, estensione) : prezzoAnagrafica;
    valori[10] = prezzo;
    valori[11] = PrezzoIvato(prezzo, aliquota);
    // valori: ID .. ALIQUOTA, DESCRCLASS1..6, UBICAZIONE, INFO7 so far.
    const QString info7 = valori.takeLast().toString();
    valori << cliente << fornitore << info7 << TestoDocumento(doc.RifOrdCli) << TestoDocumento(doc.QFC)
           << TestoDocumento(doc.Lotto) << DataConsegna(doc.DataConsegna);

    {
        // A failed statement is saved in "Errore.sql"; the scope rolls back
        // (within a batch, this row alone).
        TAmbitoScrittura ambito(*db_, *tr_, QString(), QString(),
                                lotto_ > 0 ? TAmbitoScrittura::Chiusura::Parte : TAmbitoScrittura::Chiusura::Commit);
        if (!aggiorna_) aggiorna_ = std::make_unique<plat::Statement>(db_, tr_);
        if (!inserisci_) inserisci_ = std::make_unique<plat::Statement>(db_, tr_);
        const qint64 aggiornate = ambito.Esegui(*aggiorna_,
                                                QStringLiteral("UPDATE CODASTETIC SET QUANTITA = COALESCE(QUANTITA, 0) + :QUANTITA "
                                                               "WHERE UTENTE = :UTENTE AND ID = :ID"),
                                                {{QStringLiteral("QUANTITA"), etichette},
                                                 {QStringLiteral("UTENTE"), QString::number(utente_)},
                                                 {QStringLiteral("ID"), id}});
        if (aggiornate == 0) {
            QStringList segnaposti;
            ParametriSql parametri{{QStringLiteral("UTENTE"), QString::number(utente_)}};
            for (int i = 0; i < valori.size(); ++i) {
                segnaposti << QStringLiteral(":V%1").arg(i);
                parametri.emplace_back(QStringLiteral("V%1").arg(i), valori[i]);
            }
            ambito.Esegui(*inserisci_,
                          QStringLiteral("INSERT INTO CODASTETIC (UTENTE, ") + ElencoColonne(QString()) +
                              QStringLiteral(") VALUES (:UTENTE, ") + segnaposti.join(QStringLiteral(", ")) + QStringLiteral(")"),
                          parametri);
        }
        ambito.Conferma();
    }

    // Stored: now the memory view.
    if (!TabMemArt.active()) TabMemArt.open();
    if (trovaInMemoria(id)) {
        TabMemArt.edit();
        TabMemArt.fieldByName(QStringLiteral("QUANTITA")).setValue(TabMemArt.fieldByName(QStringLiteral("QUANTITA")).asInteger() +
                                                                   etichette);
        TabMemArt.post();
        return;
    }
    valori[10] = Arrotonda(2, prezzo);
    TabMemArt.append();
    for (int i = 0; i < valori.size(); ++i) TabMemArt.field(i)->setValue(valori[i]);
    TabMemArt.post();
}

void TCodaStEtic::ChiudiLotto()
{
    if (lotto_ == 0 || --lotto_ > 0) return;
    try {
        tr_->commitRetaining();
    } catch (const plat::DbError& e) {
        try { tr_->rollbackRetaining(); } catch (const std::exception&) {}
        try { Carica(); } catch (const std::exception&) {}
        throw ErroreScrittura(e, QStringLiteral("COMMIT RETAIN"));
    }
}

void TCodaStEtic::Azzera()
{
    {
        TAmbitoScrittura ambito(*db_, *tr_);
        ambito.Esegui(QStringLiteral("DELETE FROM CODASTETIC WHERE UTENTE = :UTENTE"),
                      {{QStringLiteral("UTENTE"), QString::number(utente_)}});
        ambito.Conferma();
    }
    if (TabMemArt.active()) TabMemArt.emptyTable();
}

void TCodaStEtic::ImpostaQuantita(int id, int quantita)
{
    {
        TAmbitoScrittura ambito(*db_, *tr_);
        ambito.Esegui(QStringLiteral("UPDATE CODASTETIC SET QUANTITA = :QUANTITA WHERE UTENTE = :UTENTE AND ID = :ID"),
                      {{QStringLiteral("QUANTITA"), quantita},
                       {QStringLiteral("UTENTE"), QString::number(utente_)},
                       {QStringLiteral("ID"), id}});
        ambito.Conferma();
    }
    if (trovaInMemoria(id)) {
        TabMemArt.edit();
        TabMemArt.fieldByName(QStringLiteral("QUANTITA")).setValue(quantita);
        TabMemArt.post();
    }
}

void TCodaStEtic::Riprezza(const std::function<bool()>& passo)
{
    struct Nuovo {
        int riga;
        double prezzo, ivato, aliquota;
    };
    std::vector<Nuovo> nuovi;
    try {
        tr_->startIfNeeded();
        plat::Statement leggi(db_, tr_), scrivi(db_, tr_);
        leggi.setSql(QStringLiteral("SELECT COALESCE(A.PREZZOVENDITA, 0), COALESCE(I.ALIQUOTA, 0) FROM ANAMAG A "
                                    "LEFT JOIN CODIVA I ON A.CODIVA = I.CODICE WHERE A.ID = :ID"));
        scrivi.setSql(QStringLiteral("UPDATE CODASTETIC SET PREZZOVENDITA = :PREZZO, PREZZOVENDITAIVATO = :IVATO, "
                                     "ALIQUOTA = :ALIQUOTA WHERE UTENTE = :UTENTE AND ID = :ID"));
        for (int r = 0; r < TabMemArt.recordCount(); ++r) {
            if (passo && !passo()) throw std::runtime_error("Aggiornamento annullato dall'utente");
            const int id = TabMemArt.rowValue(r, TabMemArt.fieldIndex(QStringLiteral("ID"))).toInt();
            leggi.setParam(QStringLiteral("ID"), id);
            leggi.execQuery();
            if (leggi.eof()) {
                leggi.close();
                continue;
            }
            double prezzo = leggi.field(0).asFloat();
            const double aliquota = leggi.field(1).asFloat();
            leggi.close();
            if (PrezzoFascia)
                prezzo = PrezzoFascia(TabMemArt.rowValue(r, TabMemArt.fieldIndex(QStringLiteral("CODICE"))).toString(),
                                      TabMemArt.rowValue(r, TabMemArt.fieldIndex(QStringLiteral("ESTENSIONE"))).toString());
            const double ivato = PrezzoIvato(prezzo, aliquota);
            scrivi.setParam(QStringLiteral("PREZZO"), prezzo);
            scrivi.setParam(QStringLiteral("IVATO"), ivato);
            scrivi.setParam(QStringLiteral("ALIQUOTA"), aliquota);
            scrivi.setParam(QStringLiteral("UTENTE"), QString::number(utente_));
            scrivi.setParam(QStringLiteral("ID"), id);
            scrivi.execute();
            nuovi.push_back({r, prezzo, ivato, aliquota});
        }
        tr_->commitRetaining();
    } catch (...) {
        try { tr_->rollbackRetaining(); } catch (const std::exception&) {}
        throw;
    }
    const int corrente = TabMemArt.recNo();
    for (const Nuovo& n : nuovi) {
        TabMemArt.moveTo(n.riga);
        TabMemArt.edit();
        TabMemArt.fieldByName(QStringLiteral("PREZZOVENDITA")).setValue(n.prezzo);
        TabMemArt.fieldByName(QStringLiteral("PREZZOVENDITAIVATO")).setValue(n.ivato);
        TabMemArt.fieldByName(QStringLiteral("ALIQUOTA")).setValue(n.aliquota);
        TabMemArt.post();
    }
    if (corrente >= 0 && corrente < TabMemArt.recordCount()) TabMemArt.moveTo(corrente);
}

} // namespace warf
