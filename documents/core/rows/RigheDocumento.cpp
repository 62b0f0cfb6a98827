#include "documents/core/rows/RigheDocumento.h"

#include <QHash>
#include <QSet>
#include <functional>
#include <map>

#include "framework/db/AmbitoScrittura.h"
#include "framework/db/Schema.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

const QString& nome(const QString& n)
{
    if (!isPlainIdentifier(n)) throw plat::DbError(QStringLiteral("Nome non valido: %1").arg(n));
    return n;
}

// The document's key as the rows table's link column takes it.
QVariant chiave(const QString& id)
{
    bool ok = false;
    const qint64 n = id.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(id);
}

// Raises a flag of the editor for the length of a step, clearing it at the end.
struct Alzato {
    explicit Alzato(bool& f) : flag(f) { flag = true; }
    ~Alzato() { flag = false; }
    bool& flag;
};

double numeroDi(plat::Dataset& d, const QString& colonna)
{
    plat::Field* f = d.findField(colonna);
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

} // namespace

TRigheDocumento::TRigheDocumento(plat::Database& db, plat::Transaction& tr, TStatoEditor& stato,
                                 TImpostazioniRighe impostazioni)
    : db_(db), tr_(tr), stato_(stato), imp_(std::move(impostazioni))
{
    installaInvarianti();
}

TRigheDocumento::~TRigheDocumento()
{
    TableTesto.beforeInsert = nullptr;
    TableTesto.beforeDelete = nullptr;
    TableTesto.afterEdit = nullptr;
    TableTesto.afterInsert = nullptr;
}

void TRigheDocumento::installaInvarianti()
{
    TableTesto.beforeInsert = [this](plat::Dataset&) {
        if (!stato_.CaricamentoRighe) throw plat::Abort{};
    };
    TableTesto.beforeDelete = [this](plat::Dataset&) {
        if (!stato_.EliminazioneRigaInCorso) throw plat::Abort{};
        if (PrimaDiEliminare) PrimaDiEliminare();
    };
    // The amount the shown total holds for the row being edited: the
    // stored one, none for a new row (CalcolaImportoRiga).
    TableTesto.afterEdit = [this](plat::Dataset&) {
        stato_.RigheModificate = true;
        importoContato_ = numeroDi(TableTesto, imp_.ColonnaImporto);
    };
    TableTesto.afterInsert = [this](plat::Dataset&) { importoContato_ = 0.0; };
}

void TRigheDocumento::Prepara()
{
    TableTesto.close();
    TableTesto.clearFields();
    tr_.startIfNeeded();
    plat::Statement st(&db_, &tr_);
    st.setSql(QStringLiteral("SELECT * FROM ") + nome(imp_.TabellaRighe));
    st.prepare();
    for (const TColonnaRiga& c : imp_.Colonne) {
        const int i = st.fieldIndex(c.Nome);
        if (i < 0) continue;
        const plat::FieldDef& d = st.fieldDef(i);
        TableTesto.addField(c.Nome, d.type, d.size, d.scale);
    }
    TableTesto.open();
    for (const TColonnaRiga& c : imp_.Colonne) {
        if (plat::Field* f = TableTesto.findField(c.Nome)) {
            f->readOnly = c.SolaLettura;
            if (!c.Titolo.isEmpty()) f->displayLabel = c.Titolo;
        }
    }
}

QStringList TRigheDocumento::colonneTabella() const { return const_cast<plat::MemTable&>(TableTesto).fieldNames(); }

void TRigheDocumento::Svuota()
{
    if (TableTesto.active()) TableTesto.emptyTable();
}

TCaricamentoRighe TRigheDocumento::Carica(const QString& id, const QStringList& ordine)
{
    TCaricamentoRighe r;
    Svuota();
    const QStringList colonne = colonneTabella();
    if (colonne.isEmpty()) return r;
    tr_.startIfNeeded();
    plat::Statement st(&db_, &tr_);
    QStringList ordinamento;
    for (const QString& c : ordine) ordinamento << nome(c);
    if (ordinamento.isEmpty()) ordinamento << nome(imp_.ColonnaNumero);
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT ") + colonne.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                          nome(imp_.TabellaRighe) + QStringLiteral(" WHERE ") + nome(imp_.ColonnaLegame) +
                          QStringLiteral(" = :ID ORDER BY ") + ordinamento.join(QStringLiteral(", ")),
                      {{QStringLiteral("ID"), chiave(id)}});
    const int iNumero = ordine.isEmpty() ? -1 : int(colonne.indexOf(imp_.ColonnaNumero));
    std::vector<bool> ivate;
    for (const QString& c : colonne) {
        const TColonnaRiga* d = TrovaColonna(imp_.Colonne, c);
        ivate.push_back(imp_.ImportiIvati && d && d->Ivato);
    }
    const int iImporto = colonne.indexOf(imp_.ColonnaImporto);
    const int iQuantita = colonne.indexOf(imp_.ColonnaQuantita);
    const int iCodIva = colonne.indexOf(imp_.ColonnaCodIva);

    // The rows are read whole and handed to the in-memory table at once.
    std::vector<plat::Dataset::Row> lette;
    long double imponibile = 0, quantita = 0;
    // Each row is decoded straight into its own vector (the first one is
    // current after the execution), with no copy per cell.
    auto aggiungi = [&](plat::Dataset::Row&& riga) {
        for (int i = 0; i < colonne.size(); ++i) {
            QVariant& v = riga[size_t(i)];
            if (ivate[size_t(i)] && !v.isNull()) v = ImportoIvatoDaMemorizzato(plat::Value{v, st.fieldDef(i).type}.asFloat());
        }
        if (iNumero >= 0) riga[size_t(iNumero)] = qlonglong(lette.size() + 1);
        lette.push_back(std::move(riga));
    };
    st.execQuery();
    if (!st.eof()) {
        aggiungi(plat::Dataset::Row(st.row()));
        plat::Dataset::Row riga;
        while (st.fetchInto(riga)) aggiungi(std::move(riga));
    }
    st.close();
    const bool prima = stato_.CaricamentoRighe;
    stato_.CaricamentoRighe = true;
    TableTesto.disableControls();
    try {
        TableTesto.appendRows(std::move(lette));
        for (int n = 0; n < TableTesto.recordCount(); ++n) {
            if (iImporto >= 0) imponibile += plat::Value{TableTesto.rowValue(n, iImporto), TableTesto.fieldDef(iImporto).type}.asFloat();
            if (iQuantita >= 0) quantita += plat::Value{TableTesto.rowValue(n, iQuantita), TableTesto.fieldDef(iQuantita).type}.asFloat();
            if (iCodIva >= 0 && r.PrimoCodIva == 0) {
                const int codice = plat::Value{TableTesto.rowValue(n, iCodIva), TableTesto.fieldDef(iCodIva).type}.asInteger();
                if (codice > 0) r.PrimoCodIva = codice;
            }
            ++r.Righe;
        }
    } catch (...) {
        stato_.CaricamentoRighe = prima;
        TableTesto.emptyTable();
        TableTesto.enableControls();
        throw;
    }
    stato_.CaricamentoRighe = prima;
    TableTesto.enableControls();
    TableTesto.first();
    r.Imponibile = imp_.ImportiIvati ? Arrotonda(2, imponibile / 1.1L) : double(imponibile);
    r.Quantita = double(quantita);
    return r;
}

void TRigheDocumento::rinumeraDa(int riga, int delta)
{
    for (int r = riga; r < TableTesto.recordCount(); ++r) {
        TableTesto.moveTo(r);
        TableTesto.edit();
        plat::Field& n = TableTesto.fieldByName(imp_.ColonnaNumero);
        n.setValue(n.asInteger() + delta);
        TableTesto.post();
    }
}

void TRigheDocumento::NuovaRiga()
{
    if (TableTesto.isEditing()) TableTesto.post();
    Alzato caricamento(stato_.CaricamentoRighe);
    TableTesto.append();
    TableTesto.fieldByName(imp_.ColonnaNumero).setValue(TableTesto.recordCount() + 1);
    stato_.RigheModificate = true;
}

void TRigheDocumento::InserimentoRiga()
{
    if (TableTesto.isEditing()) TableTesto.post();
    int numero = 1;
    if (!TableTesto.isEmpty()) {
        numero = TableTesto.fieldByName(imp_.ColonnaNumero).asInteger();
        if (numero <= 0) numero = TableTesto.recNo() + 1;
    }
    Alzato caricamento(stato_.CaricamentoRighe);
    TableTesto.insert();
    TableTesto.fieldByName(imp_.ColonnaNumero).setValue(numero);
    TableTesto.post();
    const int nuova = TableTesto.recNo();
    rinumeraDa(nuova + 1, +1);
    TableTesto.moveTo(nuova);
    stato_.RigheModificate = true;
}

double TRigheDocumento::EliminaRigaCorrente()
{
    if (TableTesto.isEditing()) TableTesto.post();
    if (TableTesto.isEmpty()) return 0;
    Alzato eliminazione(stato_.EliminazioneRigaInCorso);
    const int riga = TableTesto.recNo();
    const double importo = numeroDi(TableTesto, imp_.ColonnaImporto);
    rinumeraDa(riga + 1, -1);
    TableTesto.moveTo(riga);
    TableTesto.remove();
    stato_.RigheModificate = true;
    return importo;
}

void TRigheDocumento::ImportoNonContato()
{
    if (plat::Field* f = TableTesto.findField(imp_.ColonnaImporto)) f->clear();
    importoContato_ = 0.0;
}

std::pair<double, double> TRigheDocumento::CalcolaImportoRiga(int decimali)
{
    if (TableTesto.isEmpty() && !TableTesto.isEditing()) return {0, 0};
    // The amount the total holds for the row, not what the column holds now
    // (the user may have typed over it).
    const double vecchio = TableTesto.isEditing() && importoContato_ ? *importoContato_
                                                                     : numeroDi(TableTesto, imp_.ColonnaImporto);
    long double s[3] = {0, 0, 0};
    for (int i = 0; i < 3 && i < imp_.ColonneSconto.size(); ++i) s[i] = numeroDi(TableTesto, imp_.ColonneSconto[i]);
    const long double prezzo = numeroDi(TableTesto, imp_.ColonnaPrezzo);
    const long double quantita = numeroDi(TableTesto, imp_.ColonnaQuantita);
    const long double grezzo =
        imp_.ImportoRiga ? imp_.ImportoRiga(prezzo, quantita, s[0], s[1], s[2]) : prezzo * quantita;
    const double nuovo = Arrotonda(decimali, grezzo);
    if (!TableTesto.isEditing()) TableTesto.edit();
    TableTesto.fieldByName(imp_.ColonnaImporto).setValue(nuovo);
    importoContato_ = nuovo;
    return {vecchio, nuovo};
}

TEsitoMemorizza TRigheDocumento::Memorizza(const QString& id)
{
    TEsitoMemorizza esito;
    if (TableTesto.isEditing()) TableTesto.post();
    const QVariant documento = chiave(id);
    const QStringList colonne = colonneTabella();
    const QString inserimento = TestoInserimento(imp_.TabellaRighe, QStringList{imp_.ColonnaLegame} + colonne);

    // A fresh snapshot for the save: other users' committed work is seen,
    // and a row another user holds fails at once.
    if (!imp_.NuovaIstantaneaAlSalvataggio)
        tr_.startIfNeeded();
    else if (tr_.inTransaction())
        tr_.restart();
    else
        tr_.start();

    // Every value is made and checked before anything is written.
    TColonneTabella controlli;
    controlli.Carica(db_, tr_, imp_.TabellaRighe);
    std::vector<const TColonnaRiga*> descrizioni;
    for (const QString& c : colonne) {
        const TColonnaRiga* d = TrovaColonna(imp_.Colonne, c);
        descrizioni.push_back(d);
        if (d && !d->Titolo.isEmpty()) controlli.SettaEtichetta(c, d->Titolo);
    }
    std::vector<ParametriSql> righe;
    long double somma = 0;
    for (int r = 0; r < TableTesto.recordCount(); ++r) {
        ParametriSql p{{imp_.ColonnaLegame, documento}};
        for (int i = 0; i < colonne.size(); ++i) {
            const QString& c = colonne[i];
            const TColonnaRiga* d = descrizioni[size_t(i)];
            const plat::FieldDef& def = TableTesto.fieldDef(i);
            QVariant v = TableTesto.rowValue(r, i);
            if (ColonneNulleInScrittura.contains(c)) v = QVariant();
            if (!v.isNull() && (def.type == plat::FieldType::Text || def.type == plat::FieldType::FixedText ||
                                def.type == plat::FieldType::Memo || v.typeId() == QMetaType::QString)) {
                const QString t = v.toString();
                v = d && d->Testo ? TestoONull(t) : (t.isEmpty() ? QVariant() : QVariant(t));
            }
            if (!v.isNull() && imp_.ImportiIvati && d && d->Ivato)
                v = ImportoMemorizzatoDaIvato(plat::Value{v, def.type}.asFloat());
            if (c == imp_.ColonnaImporto && !v.isNull()) somma += plat::Value{v, def.type}.asFloat();
            const QString avviso = controlli.Controlla(c, v);
            if (!avviso.isEmpty()) {
                esito.Avviso = QStringLiteral("Attenzione: riga %1: %2").arg(r + 1).arg(avviso);
                if (imp_.NuovaIstantaneaAlSalvataggio) tr_.rollbackRetaining();
                return esito;
            }
            p.emplace_back(c, v);
        }
        righe.push_back(std::move(p));
    }

    TAmbitoScrittura ambito(db_, tr_, imp_.FileErrore);
    try {
        ambito.Esegui(QStringLiteral("DELETE FROM ") + nome(imp_.TabellaRighe) + QStringLiteral(" WHERE ") +
                          nome(imp_.ColonnaLegame) + QStringLiteral(" = :ID"),
                      {{QStringLiteral("ID"), documento}});
        for (const ParametriSql& p : righe) ambito.Esegui(inserimento, p);
        ambito.Esegui(TestoAggiornamento(imp_.TabellaTestata, {imp_.ColonnaTotaleTestata}, {QStringLiteral("ID")}),
                      {{imp_.ColonnaTotaleTestata, double(somma)}, {QStringLiteral("ID"), documento}});
        ambito.Conferma();
    } catch (const ErroreScrittura& e) {
        esito.Errore = e.testo();
        return esito;
    }
    esito.Imponibile = double(somma);
    return esito;
}

TTotaliRighe TRigheDocumento::RicalcolaTotaleIvato(const QString& id, double speseTrasporto, double speseImballo)
{
    TTotaliRighe t;
    tr_.startIfNeeded();
    const QVariant documento = chiave(id);
    plat::Statement st(&db_, &tr_);
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT SUM(A.") + nome(imp_.ColonnaImporto) +
                          QStringLiteral(") AS TOT, B.ALIQUOTA, SUM(A.") + nome(imp_.ColonnaQuantita) +
                          QStringLiteral(") AS QTATOT FROM ") + nome(imp_.TabellaRighe) +
                          QStringLiteral(" A LEFT JOIN CODIVA B ON B.CODICE = A.") + nome(imp_.ColonnaCodIva) +
                          QStringLiteral(" WHERE A.") + nome(imp_.ColonnaLegame) +
                          QStringLiteral(" = :ID GROUP BY B.ALIQUOTA ORDER BY B.ALIQUOTA DESC NULLS LAST"),
                      {{QStringLiteral("ID"), documento}});
    std::vector<TGruppoIva> gruppi;
    for (st.execQuery(); !st.eof(); st.next())
        gruppi.push_back({st.field(0).asFloat(), st.field(1).asFloat(), st.field(2).asFloat()});
    st.close();
    t.Totali = TotaliDaGruppi(gruppi, speseTrasporto, speseImballo);
    if (!imp_.ColonnaSeriale.isEmpty()) {
        ImpostaIstruzione(st,
                          QStringLiteral("SELECT COUNT(DISTINCT ") + nome(imp_.ColonnaSeriale) +
                              QStringLiteral(") FROM ") + nome(imp_.TabellaRighe) + QStringLiteral(" WHERE ") +
                              nome(imp_.ColonnaLegame) + QStringLiteral(" = :ID"),
                          {{QStringLiteral("ID"), documento}});
        st.execQuery();
        if (!st.eof()) t.Seriali = st.field(0).asInteger();
        st.close();
    }
    return t;
}

TTotaliRighe TRigheDocumento::TotaliDopoCaricamento(const QString& id, double speseTrasporto, double speseImballo)
{
    plat::MemTable& t = TableTesto;
    const int iImporto = t.fieldIndex(imp_.ColonnaImporto), iQuantita = t.fieldIndex(imp_.ColonnaQuantita);
    const int iCodIva = t.fieldIndex(imp_.ColonnaCodIva);
    if (imp_.ImportiIvati || iImporto < 0 || iQuantita < 0 || iCodIva < 0)
        return RicalcolaTotaleIvato(id, speseTrasporto, speseImballo);
    TTotaliRighe totali;
    if (t.recordCount() == 0) {
        totali.Totali = TotaliDaGruppi({}, speseTrasporto, speseImballo);
        return totali;
    }
    tr_.startIfNeeded();
    plat::Statement st(&db_, &tr_);
    ImpostaIstruzione(st, QStringLiteral("SELECT CODICE, ALIQUOTA FROM CODIVA"), {});
    QHash<QString, QVariant> aliquote;
    for (st.execQuery(); !st.eof(); st.next())
        aliquote.insert(st.field(0).asString().trimmed(), st.field(1).isNull() ? QVariant() : QVariant(st.field(1).asFloat()));
    st.close();

    // Grouped as the stored rows are: by rate, highest first, rows of an
    // unknown code (or a code without rate) last.
    struct Somma {
        long double imponibile = 0, quantita = 0;
    };
    std::map<double, Somma, std::greater<double>> perAliquota;
    Somma senzaAliquota;
    bool righeSenzaAliquota = false;
    const int iSeriale = imp_.ColonnaSeriale.isEmpty() ? -1 : t.fieldIndex(imp_.ColonnaSeriale);
    QSet<QString> seriali;
    const plat::FieldType tipoImporto = t.fieldDef(iImporto).type, tipoQuantita = t.fieldDef(iQuantita).type;
    for (int n = 0; n < t.recordCount(); ++n) {
        const QVariant codice = t.rowValue(n, iCodIva);
        const QVariant aliquota = codice.isNull() ? QVariant() : aliquote.value(codice.toString().trimmed());
        Somma* s = &senzaAliquota;
        if (aliquota.isNull()) righeSenzaAliquota = true;
        else s = &perAliquota[aliquota.toDouble()];
        s->imponibile += plat::Value{t.rowValue(n, iImporto), tipoImporto}.asFloat();
        s->quantita += plat::Value{t.rowValue(n, iQuantita), tipoQuantita}.asFloat();
        if (iSeriale >= 0) {
            const QVariant v = t.rowValue(n, iSeriale);
            if (!v.isNull()) seriali.insert(v.toString());
        }
    }
    std::vector<TGruppoIva> gruppi;
    for (const auto& [aliquota, s] : perAliquota) gruppi.push_back({double(s.imponibile), aliquota, double(s.quantita)});
    if (righeSenzaAliquota) gruppi.push_back({double(senzaAliquota.imponibile), 0, double(senzaAliquota.quantita)});
    totali.Totali = TotaliDaGruppi(gruppi, speseTrasporto, speseImballo);
    totali.Seriali = int(seriali.size());
    return totali;
}

} // namespace warf
