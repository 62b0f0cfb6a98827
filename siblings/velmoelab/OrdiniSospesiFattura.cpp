// The library's preview of the pending orders of an invoice's party: the
// order movements of the invoice's customer (supplier) that still have a
// quantity to deliver, one a row under its order; the rows the user ticks
// are carried into the invoice (a reference row before the first row of
// each order, then each row with its whole remaining quantity through the
// order-row operation of the invoice kind). The flag text comes back "1"
// when rows were carried and others are still pending, so that the editor
// shows the preview again; "0" otherwise. Each answers 1 when rows were
// carried, 0 when none were (closed, nothing pending, a failure).
#include <cstdint>
#include <map>

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "documents/elab/DMVelmoElab.h"
#include "documents/elab/StiliElab.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "siblings/velmoelab/ContestoVelmo.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

struct TipoFattura {
    bool Fornitori;
    const char* Testata;       // the invoice header
    const char* Righe;         // its rows
    const char* ColonnaParte;  // the party column of the header and of the movements
    const char* Ordine;        // the order header
    const char* RigheOrdine;   // the order rows
    bool (warf::TDataModuleVelmoElab::*Riporta)(const QString&, plat::Dataset&, const QString&);
};

const TipoFattura kVendita{false, "FATTURE", "RIGHE", "CODICECLIENTE", "ORDC", "RIGHEORDC",
                           &warf::TDataModuleVelmoElab::RiportaRigaFTC};
const TipoFattura kAcquisto{true, "FATTURECAR", "RIGHEFATTURECAR", "CODICEFORNITORE", "ORDF", "RIGHEORDF",
                            &warf::TDataModuleVelmoElab::RiportaRigaFTF};

const QString kResiduo =
    S("(COALESCE(M.QUANTITAORDINATA, 0) - COALESCE(M.QUANTITAEVASA, 0) - COALESCE(M.QUANTITAANNULLATA, 0))");

// The pending movements of the party with their order rows, as the order-row
// operation reads them in mode "S": the whole remaining quantity delivered,
// nothing cancelled.
QString istruzionePendenti(const TipoFattura& t)
{
    // The movement's fields come first: a name the order rows share is
    // read from the movement.
    return S("SELECT M.ID, M.CODICEARTICOLO AS CODICE, M.ESTENSIONECODICEART AS EST, ") + kResiduo +
           S(" AS \"Q.EVADERE\", 0 AS \"Q.ANNULLARE\", M.QUANTITAORDINATA AS \"Q.ORDINATA\", "
             "M.QUANTITAEVASA AS \"Q.EVASA\", M.QUANTITAANNULLATA AS \"Q.ANNULLATA\", M.BACKORD, M.RIFIDDOC, "
             "M.NUMEROSERIALE, M.UBICAZIONEMERCE, M.DATASCADENZAMERCE, O.NDOCUMENTO AS NUMERO_ORDINE, "
             "O.DATADOCUMENTO AS DATA_ORDINE, R.* FROM MOVORD M JOIN ") +
           S(t.Ordine) +
           S(" O ON O.ID = M.RIFIDDOC AND O.LINEA = M.RIFLINEADOC "
             "JOIN TIPIDOC T ON T.LINEA = O.LINEA AND T.TIPODOCUMENTO = O.TIPODOCUMENTO AND T.CAUMAG = M.CAUSALE "
             "JOIN ") +
           S(t.RigheOrdine) +
           S(" R ON R.CODICEDOCUMENTO = M.RIFIDDOC AND R.NRIGA = M.RIFNRIGADOC WHERE M.") + S(t.ColonnaParte) +
           S(" = :PARTE AND ") + kResiduo + S(" > 0 ORDER BY O.DATADOCUMENTO, O.NDOCUMENTO, O.ID, R.NRIGA, M.ID");
}

QString testoCampo(plat::Query& q, const char* nome)
{
    const plat::Field* f = q.findField(S(nome));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

QString dataCampo(plat::Query& q, const char* nome)
{
    const plat::Field* f = q.findField(S(nome));
    return f && !f->isNull() ? f->asDate().toString(S("dd/MM/yyyy")) : QString();
}

// One pending movement a row; the ticked ones are carried.
class TOrdiniSospesiFattForm : public plat::Dialog {
public:
    TOrdiniSospesiFattForm(const TipoFattura& t, const QString& parte, plat::Query& q)
    {
        setObjectName(S("OrdiniSospesiFattForm"));
        setCaption(t.Fornitori ? S("Ordini fornitori in sospeso") : S("Ordini clienti in sospeso"));
        auto* l = new QVBoxLayout(this);
        l->addWidget(new QLabel((t.Fornitori ? S("Righe d'ordine in sospeso del fornitore ")
                                             : S("Righe d'ordine in sospeso del cliente ")) +
                                    parte + S(": spuntare quelle da riportare in fattura"),
                                this));
        Griglia = new QTableWidget(0, 6, this);
        Griglia->setObjectName(S("GridOrdini"));
        Griglia->setHorizontalHeaderLabels(
            {S("Riporta"), S("Ordine"), S("Data"), S("Articolo"), S("Descrizione"), S("Q.tà da evadere")});
        Griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
        Griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
        Griglia->verticalHeader()->hide();
        for (q.first(); !q.eof(); q.next()) {
            const int r = Griglia->rowCount();
            Griglia->insertRow(r);
            auto* spunta = new QTableWidgetItem();
            spunta->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            spunta->setCheckState(Qt::Unchecked);
            spunta->setData(Qt::UserRole, testoCampo(q, "ID"));
            Griglia->setItem(r, 0, spunta);
            const QString articolo = (testoCampo(q, "CODICE") + S(" ") + testoCampo(q, "EST")).trimmed();
            const QStringList valori{testoCampo(q, "NUMERO_ORDINE"), dataCampo(q, "DATA_ORDINE"), articolo,
                                     testoCampo(q, "DESCRIZIONE"),
                                     plat::floatToStr(q.fieldByName(S("Q.EVADERE")).asFloat())};
            for (int c = 0; c < valori.size(); ++c) {
                auto* cella = new QTableWidgetItem(valori[c]);
                if (c == 4) cella->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                Griglia->setItem(r, c + 1, cella);
            }
        }
        Griglia->resizeColumnsToContents();
        Griglia->setColumnWidth(4, std::max(Griglia->columnWidth(4), 260));
        Griglia->horizontalHeader()->setStretchLastSection(true);
        l->addWidget(Griglia, 1);
        auto* tutte = new QPushButton(S("Seleziona &tutte"), this);
        tutte->setObjectName(S("ButtonTutte"));
        QObject::connect(tutte, &QPushButton::clicked, this, [this] {
            for (int r = 0; r < Griglia->rowCount(); ++r) Griglia->item(r, 0)->setCheckState(Qt::Checked);
        });
        l->addWidget(tutte, 0, Qt::AlignLeft);
        QPushButton *ok = nullptr, *annulla = nullptr;
        l->addLayout(plat::RigaConfermaAnnulla(this, ok, annulla));
        ok->setObjectName(S("ButtonOk"));
        ok->setText(S("&Riporta"));
        annulla->setObjectName(S("ButtonCancel"));
        annulla->setText(S("&Chiudi"));
        QObject::connect(ok, &QPushButton::clicked, this, [this] { conferma(); });
        QObject::connect(Griglia, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
            QTableWidgetItem* s = Griglia->item(r, 0);
            s->setCheckState(s->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        });
        resize(760, 400);
        setCentredOnScreen(true);
        Griglia->setFocus();
    }
    // The movements ticked, by ID.
    QStringList Scelti;
    QTableWidget* Griglia = nullptr;

private:
    void conferma()
    {
        Scelti.clear();
        for (int r = 0; r < Griglia->rowCount(); ++r)
            if (Griglia->item(r, 0)->checkState() == Qt::Checked) Scelti << Griglia->item(r, 0)->data(Qt::UserRole).toString();
        if (Scelti.isEmpty()) {
            plat::messageDlg(S("Spuntare almeno una riga da riportare"), plat::MsgType::Warning, plat::mbOK);
            return;
        }
        accept();
    }
};

void scriviFlag(char* flag, char valore)
{
    if (!flag) return;
    flag[0] = valore;
    flag[1] = '\0';
}

// The reference row of the order before its first row carried: the
// customer order's own template, "Rif.to a Ordine Numero ... del ..." for
// a supplier order. Nothing when the template is empty.
bool rigaRiferimento(warf::TDataModuleVelmoElab& m, const TipoFattura& t, qint64 id, const QString& idOrdine,
                     const QString& numero, const QString& data)
{
    QString riga;
    if (t.Fornitori)
        riga = S("Rif.to a Ordine Numero ") + numero + S(" del ") + data;
    else
        m.ComponiRigaRifOrd(idOrdine, riga);
    if (riga.isEmpty()) return true;
    warf::TAmbitoElab ambito(m, warf::StileTransazione::Principale, warf::FileIstruzioni::DMVelmoElab);
    const QString righe = S(t.Righe);
    ambito.Esegui(S("INSERT INTO ") + righe + S(" (CODICEFATTURA, NRIGA, DESCRIZIONE) SELECT :ID, COALESCE(MAX(NRIGA), 0) + 1, ") +
                      S("CAST(:DESCRIZIONE AS VARCHAR(50)) FROM ") + righe + S(" WHERE CODICEFATTURA = :ID"),
                  {{S("ID"), id}, {S("DESCRIZIONE"), riga.left(50)}});
    ambito.Conferma();
    return true;
}

int32_t ordiniSospesi(int32_t utente, int32_t id, char* flag, const TipoFattura& t)
{
    scriviFlag(flag, '0');
    const QString cosa = S("durante l'anteprima degli ordini in sospeso");
    return velmoelab::ConContestoVelmo(utente, cosa, 0, [&](warf::TDataModuleVelmoElab& m) {
        warf::TTabXForm& ctx = *m.Contesto();
        ctx.IBTransaction1.startIfNeeded();
        QString parte;
        {
            plat::Query q(&ctx.IBDatabase1, &ctx.IBTransaction1);
            warf::ImpostaIstruzione(q, S("SELECT ") + S(t.ColonnaParte) + S(" FROM ") + S(t.Testata) + S(" WHERE ID = :ID"),
                                    {{S("ID"), qint64(id)}});
            q.open();
            if (!q.eof() && !q.field(0)->isNull()) parte = q.field(0)->asString().trimmed();
        }
        if (parte.isEmpty()) {
            plat::messageDlg(t.Fornitori ? S("Specificare il fornitore della fattura") : S("Specificare il cliente della fattura"),
                             plat::MsgType::Warning, plat::mbOK);
            return 0;
        }
        plat::Query q(&ctx.IBDatabase1, &ctx.IBTransaction1);
        warf::ImpostaIstruzione(q, istruzionePendenti(t), {{S("PARTE"), parte}});
        q.open();
        q.fetchAll();
        if (q.isEmpty()) {
            plat::messageDlg((t.Fornitori ? S("Nessun ordine in sospeso per il fornitore ")
                                          : S("Nessun ordine in sospeso per il cliente ")) +
                                 parte,
                             plat::MsgType::Information, plat::mbOK);
            return 0;
        }
        QStringList scelti;
        int pendenti = 0;
        {
            TOrdiniSospesiFattForm f(t, parte, q);
            pendenti = f.Griglia->rowCount();
            if (f.showModal() != plat::mrOk) return 0;
            scelti = f.Scelti;
        }
        const QString documento = QString::number(id);
        QString ordinePrecedente;
        int riportati = 0;
        for (q.first(); !q.eof(); q.next()) {
            if (!scelti.contains(testoCampo(q, "ID"))) continue;
            const QString ordine = testoCampo(q, "RIFIDDOC");
            if (ordine != ordinePrecedente) {
                rigaRiferimento(m, t, id, ordine, testoCampo(q, "NUMERO_ORDINE"), dataCampo(q, "DATA_ORDINE"));
                ordinePrecedente = ordine;
            }
            // A row that fails was told by the operation: the rows before
            // it stay carried, the rest is not attempted.
            if (!(m.*t.Riporta)(documento, q, S("S"))) break;
            ++riportati;
        }
        if (riportati == 0) return 0;
        if (riportati < pendenti) scriviFlag(flag, '1');
        return 1;
    });
}

} // namespace

VELMO_ESPORTA int32_t AnteOrdiniSospesoFTC(int32_t utente, int32_t idFattura, char* flag)
{
    return ordiniSospesi(utente, idFattura, flag, kVendita);
}

VELMO_ESPORTA int32_t AnteOrdiniSospesoFTF(int32_t utente, int32_t idFatturaCar, char* flag)
{
    return ordiniSospesi(utente, idFatturaCar, flag, kAcquisto);
}
