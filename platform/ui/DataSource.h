#pragma once
// The link between a dataset and the controls bound to it: controls listen
// to the data source rather than to the dataset, so that a window can switch
// a whole group of controls off (enabled flag) or point it at another dataset
// in one place.
#include "platform/data/Dataset.h"

#include <QObject>
#include <QPointer>

namespace plat {

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);
    explicit DataSource(Dataset* ds, QObject* parent = nullptr);

    Dataset* dataSet() const { return ds_.data(); }
    void setDataSet(Dataset* ds);

    // A disabled source sends nothing and its controls show no data; on
    // re-enabling the controls read their fields again.
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);

    // With autoEdit (the default) typing in a bound control puts a browsing
    // dataset in edit state; without it the controls are read-only until the
    // window itself calls edit() or insert() on the dataset.
    bool autoEdit() const { return autoEdit_; }
    void setAutoEdit(bool a);

    // The dataset's state; Inactive with no dataset or while disabled.
    Dataset::State state() const;
    // True when the dataset is open and the source enabled.
    bool active() const { return state() != Dataset::Inactive; }

    // Called by a control about to change a field: answers true when the
    // dataset is (now) in edit or insert state. With autoEdit a browsing
    // dataset is put in edit state; an edit stopped by a handler (plat::Abort)
    // answers false quietly, any other failure is shown as a message.
    bool edit();

    // Asks every bound control to write pending input into the dataset
    // (windows call it before posting when a control may still hold text
    // it could not convert while typing).
    void updateRecord() { emit updateData(); }

signals:
    // A field (col >= 0) or the whole record (col -1: scroll, reset, state,
    // a different dataset) has new values.
    void dataChanged(int col);
    void stateChanged();
    void scrolled();
    void updateData();
    void dataSetChanged();

private:
    void connectDataset();
    // What the dataset changed while its controls were held (see
    // Dataset::holdControls), sent when the hold ends.
    void record(bool scroll, bool state, int col);
    void sendHeld();
    struct Held {
        bool any = false, scroll = false, state = false, all = false;
        QList<int> cols;
    } held_;
    QPointer<Dataset> ds_;
    QList<QMetaObject::Connection> conns_;
    bool enabled_ = true;
    bool autoEdit_ = true;
};

} // namespace plat
